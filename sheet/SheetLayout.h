// The sprite sheet's geometry and every sprite rectangle on it, in pixels of the editor's
// 80 x 160 sheet (the game's "Ting.bmp" is the same picture doubled).
#pragma once

namespace plimbo {

inline constexpr int kSheetColumns = 5;
inline constexpr int kSheetRows = 10;
inline constexpr int kEditorCellPx = 16;
inline constexpr int kEditorSheetWidth = kSheetColumns * kEditorCellPx; // 80
inline constexpr int kEditorSheetHeight = kSheetRows * kEditorCellPx;   // 160
inline constexpr int kGameSheetScale = 2;
inline constexpr int kGameCellPx = kEditorCellPx * kGameSheetScale;           // 32
inline constexpr int kGameSheetWidth = kEditorSheetWidth * kGameSheetScale;   // 160
inline constexpr int kGameSheetHeight = kEditorSheetHeight * kGameSheetScale; // 320
inline constexpr int kCoinFrames = 9;
inline constexpr int kCoinFramePx = 32;
inline constexpr int kCoinSheetWidth = kCoinFrames * kCoinFramePx; // 288
inline constexpr int kCoinSheetHeight = kCoinFramePx;              // 32

// File names of the game's sheets in the game folder.
inline constexpr const char* kTileSheetFile = "Ting.bmp";
inline constexpr const char* kCoinSheetFile = "Ani.bmp";

// A position on the editor's sheet.
struct SheetPos {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(SheetPos, SheetPos) = default;
};

// A rectangle on the editor's sheet; the game copies twice its size.
struct SheetRect {
    int x = 0;
    int y = 0;
    int w = kEditorCellPx;
    int h = kEditorCellPx;
};

// Sprites that are not tiles: the player, the status icons and the finish flag (the actors'
// pictures stand in their kinds' rows, level/ActorKinds.cpp). Narrow sprites share sheet
// cells, so their exact widths matter.
namespace sprite {
inline constexpr SheetRect kPlayerRight{0, 32, 9, 16};
inline constexpr SheetRect kPlayerLeft{56, 32, 9, 16};
inline constexpr SheetRect kPlayerBlinkRight{0, 96, 9, 16};
inline constexpr SheetRect kPlayerBlinkLeft{9, 96, 9, 16};
inline constexpr SheetRect kCoinIcon{48, 32, 9, 16};
inline constexpr SheetRect kHeartEmpty{48, 80};
inline constexpr SheetRect kHeartFull{64, 80};
inline constexpr SheetRect kFlag{64, 64};
} // namespace sprite

} // namespace plimbo
