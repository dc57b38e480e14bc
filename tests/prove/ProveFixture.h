// Small levels for the proof's and the level search's tests, written into a temporary folder
// of their own, and the proof program run on them.
#pragma once

#include "level/Grid.h"
#include "tests/level/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plimbo::test {

// 24 x 15 cells: start at column 2, a two-cell pit, a block, a duck walking at the player,
// the flag at column 21, a wall at the end.
Grid SmallLevel();
// The same ground with the flag boxed in by solid cells on every side, and no duck.
Grid WalledFlagLevel();
// Air over a floor of ground in row `floorRow` (none when it lies outside the grid), the
// start on the floor in column `startCol`.
Grid FloorLevel(int lastCol, int lastRow, int floorRow, int startCol);

// A temporary folder (removed with everything in it when the fixture goes) that takes levels
// written from grids.
class LevelFolder : public TempDir {
public:
    // Writes `grid` as a level file named `name` in the folder; returns its path.
    std::string Write(const std::string& name, const Grid& grid) const;
    // Copies the game's sheets in, so the folder can serve as a game folder.
    void AddSheets() const;
};

struct Captured {
    int status = -1;
    std::string out; // stdout
    std::string err; // stderr
};

// Runs `program` with `args` without a shell; its output lands in files of `folder`.
Captured RunCaptured(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& folder);

// The last non-empty line of `text`.
std::string LastLine(const std::string& text);

} // namespace plimbo::test
