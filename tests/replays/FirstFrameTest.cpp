// Every shipped level's first frame of play shows what the player stands on: the cell under the
// start lies in the picture, whole, and is drawn there (not sky).
#include "game/sim/Screen.h"
#include "level/Grid.h"
#include "level/LevelFile.h"
#include "pixels/BmpFile.h"
#include "tests/level/TempDir.h"
#include "tests/replays/ReplayRun.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace plimbo::test {
namespace {

constexpr int kLevelCount = PLIMBO_LEVEL_COUNT;
constexpr int kCellPx = 32;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// The first frame of play: flip 1 is the level's first picture, flip 2 the first frame's.
constexpr int kFirstPlayFlip = 2;

struct Cell {
    int col = -1;
    int row = -1;
};

Cell StartOf(const Grid& g) {
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            if (g.Cells(c, r) == 'Y') {
                return {c, r};
            }
        }
    }
    return {};
}

class FirstFrame : public ::testing::TestWithParam<int> {};

TEST_P(FirstFrame, ShowsTheCellUnderTheStart) {
    const int level = GetParam();
    Grid grid;
    ReadLevel(std::string(PLIMBO_LEVEL_DIR) + "/Level" + std::to_string(level) + ".dat", grid);
    const Cell start = StartOf(grid);
    ASSERT_GE(start.col, 0);
    ASSERT_LT(start.row + 1, grid.Rows()) << "the start stands on the level's last row";
    const Cell under{start.col, start.row + 1};
    EXPECT_FALSE(grid.IsEmpty(under.col, under.row)) << "nothing to stand on under the start";

    TempDir dir;
    const std::string keys = dir.File("new-game.keys");
    WriteBytes(keys, "0 Return\n1 -\n");
    const std::string shot = dir.File("first.bmp");
    const std::string trace = dir.File("first.jsonl");
    ASSERT_EQ(RunProgram(PLIMBO_GAME_PROGRAM,
                         {"--headless", "--game-dir", PLIMBO_GAME_DIR, "--level",
                          std::to_string(level), "--input", keys, "--frames",
                          // A frame's trace line follows its flip.
                          std::to_string(kFirstPlayFlip + 1), "--shot",
                          std::to_string(kFirstPlayFlip) + "=" + shot, "--trace", trace}),
              0);
    // The camera the frame was drawn with, from its trace line.
    const std::regex frameLine("\\{\"ev\":\"frame\",\"flip\":" + std::to_string(kFirstPlayFlip) +
                               ",.*\"CamX\":(-?[0-9]+),\"CamY\":(-?[0-9]+),");
    std::istringstream lines(ReadBytes(trace));
    std::optional<int> camX;
    int camY = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, frameLine)) {
            camX = std::stoi(m[1]);
            camY = std::stoi(m[2]);
            break;
        }
    }
    ASSERT_TRUE(camX) << "no frame at flip " << kFirstPlayFlip;
    const int x = under.col * kCellPx + *camX;
    const int y = under.row * kCellPx + camY;
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + kCellPx, kViewWidth);
    ASSERT_LE(y + kCellPx, kViewHeight) << "the cell under the start is below the picture";

    const BmpRead picture = ReadBmpFile(shot, {kViewWidth, kViewHeight});
    ASSERT_TRUE(picture) << picture.reason;
    int drawn = 0;
    for (int py = y; py < y + kCellPx; ++py) {
        for (int px = std::max(x, 0); px < std::min(x + kCellPx, kViewWidth); ++px) {
            drawn += picture.picture.At(px, py) != kSkyColour ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, kCellPx * kCellPx / 2) << "the cell under the start looks like sky";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FirstFrame, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
} // namespace plimbo::test
