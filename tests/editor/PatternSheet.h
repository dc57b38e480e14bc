// A sheet of known pixels for the view's tests: every pixel tells where on the sheet it lies.
#pragma once

#include "editor/core/PixelSurface.h"
#include "sheet/SheetLayout.h"

namespace plimbo::test {

// The flag's cell (64, 64): white above, this ink below, so an AND shows both halves.
inline constexpr int kFlagX = 64;
inline constexpr int kFlagY = 64;
inline constexpr int kFlagInkTop = 8;
inline constexpr Pixel kFlagInk = Rgb(0x12, 0x34, 0x56);
inline constexpr Pixel kWhite = Rgb(255, 255, 255);
// The rising lava jumper's cell (32, 128): white in its top half, so a keyed copy shows what
// lies under it there.
inline constexpr int kJumperX = 32;
inline constexpr int kJumperY = 128;
inline constexpr int kJumperWhiteRows = 8;

inline Pixel PatternPixel(int x, int y) {
    const int col = x / kEditorCellPx;
    const int row = y / kEditorCellPx;
    return Rgb(static_cast<std::uint8_t>(50 * col + x % kEditorCellPx),
               static_cast<std::uint8_t>(25 * row + y % kEditorCellPx),
               static_cast<std::uint8_t>(100 + 7 * col + 13 * row));
}

inline PixelSurface PatternSheet() {
    PixelSurface sheet(kEditorSheetWidth, kEditorSheetHeight, kOpaque);
    for (int y = 0; y < kEditorSheetHeight; ++y) {
        for (int x = 0; x < kEditorSheetWidth; ++x) {
            sheet.Set(x, y, PatternPixel(x, y));
        }
    }
    for (int y = 0; y < kEditorCellPx; ++y) {
        for (int x = 0; x < kEditorCellPx; ++x) {
            sheet.Set(kFlagX + x, kFlagY + y, y < kFlagInkTop ? kWhite : kFlagInk);
        }
    }
    for (int y = 0; y < kJumperWhiteRows; ++y) {
        for (int x = 0; x < kEditorCellPx; ++x) {
            sheet.Set(kJumperX + x, kJumperY + y, kWhite);
        }
    }
    return sheet;
}

} // namespace plimbo::test
