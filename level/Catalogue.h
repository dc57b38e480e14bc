// The catalogue of the 34 cell codes: palette entry, pictures, collision classes and role.
#pragma once

#include "level/ActorKinds.h"
#include "sheet/SheetLayout.h"

#include <array>
#include <cstdint>

namespace plimbo {

// How the editor draws a cell into its view.
enum class EditorDraw { Fill, Copy, And, None };
// How the game draws a cell: a sheet-0 copy, opaque or keyed on white, the coin sheet, nothing.
enum class GameDraw { Opaque, Keyed, CoinAnimation, None };
// What a probe of the player does on touching the cell.
enum class PlayerTouch { NeverTested, Coin, Checkpoint, Finish, Hazard, Blocks };
// What a probe of an actor does on touching the cell.
enum class ActorTouch { NeverTested, Passes, Blocks };

enum class CellRole {
    Empty,
    Solid,
    Coin,
    CoinBox,
    GrowBox,
    PoisonBox,
    LifeBox,
    HeartBox,
    OpenedBox,
    Brick,
    Passes,
    Checkpoint,
    ReachedCheckpoint,
    Spawner,
    Start,
    Finish,
    Hazard,
};

// Codes the programs' rules name one by one (what a cell becomes, what a rule looks for).
namespace code {
inline constexpr std::uint8_t kEmpty = 'A';
inline constexpr std::uint8_t kOpenedBox = 'M';
inline constexpr std::uint8_t kWater = 'U';
inline constexpr std::uint8_t kReachedCheckpoint = 'W';
inline constexpr std::uint8_t kStart = 'Y';
inline constexpr std::uint8_t kLava = '1';
} // namespace code

inline constexpr int kNoPalette = -1;
inline constexpr int kPaletteSize = 31;
inline constexpr int kCellCodeCount = 34;

struct CellInfo {
    char code;
    int palette;       // index in the editor's palette, or kNoPalette
    const char* label; // the palette label (UTF-8), "" without an entry
    EditorDraw editorDraw;
    SheetPos editorPos; // meaningful for Copy and And
    GameDraw gameDraw;
    SheetPos gamePos; // meaningful for Opaque and Keyed
    PlayerTouch player;
    ActorTouch actor;
    CellRole role;
    int actorKind; // the actor a spawner places or a box releases, or -1
};

// All 34 codes in catalogue order: "A" to "Z", then "0" to "7".
const std::array<CellInfo, kCellCodeCount>& CellCatalogue();

// Each byte's entry (Catalogue.cpp); read through FindCell.
extern const std::array<const CellInfo*, 256> kCellIndex;

// The entry of a cell byte, or nullptr for a byte that is no code (any other character,
// lower case, the empty cell).
inline const CellInfo* FindCell(std::uint8_t code) {
    return kCellIndex[code];
}

// The code of palette index 0..30: "A" + i for i < 26, then the digits "0" to "4".
char PaletteCode(int index);

// Classes for a byte that is no code: it blocks everyone and draws nothing.
inline PlayerTouch PlayerTouchOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    return info ? info->player : PlayerTouch::Blocks;
}
inline ActorTouch ActorTouchOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    return info ? info->actor : ActorTouch::Blocks;
}

} // namespace plimbo
