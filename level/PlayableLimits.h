// How far a level can be played before the game's 16-bit pixel arithmetic fails with
// "Feil: 6, Overflow": the one statement of these limits, for the editor (which marks them on
// the grid), the prover (which names them in its verdict) and the game's own checks (which
// assert that their rules give these numbers). Every figure was measured in the headless game
// on small levels; tests/prove/PlayableLimitsTest.cpp plays them again.
#pragma once

#include "sheet/SheetLayout.h"

namespace plimbo {

// The largest 16-bit value: positions and the cell corners 32 x column, 32 x row are 16-bit.
inline constexpr int kLargestPixel = 32767;

// The last column or row whose corner 32 x index is still 16-bit. A picture that visits a
// cell further out fails, whatever the cell holds.
inline constexpr int kLastCornerIndex = kLargestPixel / kGameCellPx; // 1023

// Rows: every picture visits every row the grid has, up to row 1024, so a grid with a row
// past kLastCornerIndex fails at its first picture. With row 1023 in the grid, a fall out of
// the bottom fails too: the pit needs the player's y at 32 x 1024, which the 8-pixel fall
// step cannot reach in 16 bits. So pits work, and everything is playable, up to this row.
inline constexpr int kLastPlayableRow = kLastCornerIndex - 1; // 1022

// Columns: a picture visits the 21 columns from the first the camera shows, and while the
// camera follows, the player stands 320 pixels into the view. In a grid with a column past
// kLastCornerIndex, the picture therefore fails as soon as the player's x reaches
// (1024 - 20) x 32 + 320; the player's right probe (8 + 16 pixels ahead of x) still touches
// column 1014 from the last x before that. A narrower grid is playable to its last column.
inline constexpr int kColumnsPerPicture = 21;
inline constexpr int kPlayerViewX = 320;
inline constexpr int kFirstFailingPlayerX =
    (kLastCornerIndex + 1 - (kColumnsPerPicture - 1)) * kGameCellPx + kPlayerViewX; // 32448
inline constexpr int kPlayerStepPx = 8;
inline constexpr int kPlayerProbeReachPx = 16;
inline constexpr int kLastSafePlayerX = kFirstFailingPlayerX - kPlayerStepPx; // 32440
inline constexpr int kLastPlayableColumn =
    (kLastSafePlayerX + kPlayerStepPx + kPlayerProbeReachPx - 1) / kGameCellPx; // 1014

// Spawners: every frame adds 636 to each live actor's x (the reach of the actor update
// window) in 16 bits, so an actor whose x passes 32767 - 636 fails the frame, and a spawner
// further right than this column fails the first frame of play.
inline constexpr int kActorUpdateReachPx = 636;
inline constexpr int kLastActorX = kLargestPixel - kActorUpdateReachPx; // 32131
inline constexpr int kLastSpawnerColumn = kLastActorX / kGameCellPx;   // 1004

// The limits for one grid, given as its last column and last row (GridSize).
struct PlayableLimits {
    int lastColumn = 0;        // the player reaches no further column
    int lastRow = 0;           // ...nor row; -1: the level's first picture fails
    int lastSpawnerColumn = 0; // a spawner (or a walker) right of this fails the game
    bool lastRowFalls = false; // the grid's last row is 1023: a fall out of the bottom fails
};

constexpr PlayableLimits LimitsFor(int gridLastColumn, int gridLastRow) {
    PlayableLimits l;
    l.lastColumn = gridLastColumn > kLastCornerIndex ? kLastPlayableColumn : gridLastColumn;
    l.lastRow = gridLastRow > kLastCornerIndex ? -1
                                               : (gridLastRow > kLastPlayableRow ? kLastPlayableRow
                                                                                 : gridLastRow);
    l.lastSpawnerColumn = kLastSpawnerColumn;
    l.lastRowFalls = gridLastRow == kLastCornerIndex;
    return l;
}

} // namespace plimbo
