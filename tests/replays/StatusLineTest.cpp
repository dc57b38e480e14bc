// The status line stays readable: over each level's proof, the red texts and icons of the
// status line (lives, hearts, coins, the frame rate) lie over anything but sky in only a few
// frames. The boxes are placed and sized as the game draws them, measured in the play font;
// the cells under them come from the level file and the camera of each frame of the trace.
#include "game/sim/Screen.h"
#include "game/sim/render/Display.h"
#include "game/text/ttf/TtfTextRasterizer.h"
#include "level/Catalogue.h"
#include "level/Grid.h"
#include "level/LevelFile.h"
#include "sheet/SheetLayout.h"
#include "tests/replays/ReplayRun.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

constexpr int kLevelCount = PLIMBO_LEVEL_COUNT;
// The most frames of a proof, in percent, with a status box over a cell that is not sky.
constexpr double kMostCoveredPercent = 5.0;

constexpr int kIconY = 2;
constexpr int kLivesTextX = 12;

// The row of hearts: heart j, from 1 to `slots`, has its left edge at step * j + baseX.
struct HeartRow {
    int step, baseX, slots;
};
constexpr HeartRow kHearts{32, 108, 6};

struct Box {
    int x, y, w, h; // screen pixels
};

// Where the game copies the sprite `s` with its top left corner at (x, y): twice its size.
constexpr Box SpriteBox(int x, int y, const SheetRect& s) {
    return {x, y, s.w * kGameSheetScale, s.h * kGameSheetScale};
}

// Where the game draws the status line of a frame with these counters.
class StatusLayout {
public:
    StatusLayout() : font_{kMenuFontName, kPlayFontPoints} {
        lineHeight_ = text_.LineHeight(font_);
        coinIconX_ = static_cast<int>(std::nearbyint(kViewWidth - Width("        100")));
        coinCountX_ = static_cast<int>(std::nearbyint(kViewWidth - Width("     100")));
    }

    std::vector<Box> Boxes(const ReplayEvent& f) {
        std::vector<Box> boxes{
            SpriteBox(0, kIconY, sprite::kPlayerRight),
            {kLivesTextX, 0, Width(" x " + std::to_string(f.lives)), lineHeight_},
            SpriteBox(coinIconX_, kIconY, sprite::kCoinIcon),
            {coinCountX_, 0, Width(std::to_string(f.coins)), lineHeight_},
            {0, lineHeight_, Width(std::to_string(f.fps)), lineHeight_},
        };
        for (int j = 1; j <= std::min(f.maxHealth, kHearts.slots); ++j) {
            boxes.push_back(
                SpriteBox(kHearts.step * j + kHearts.baseX, kIconY, sprite::kHeartFull));
        }
        return boxes;
    }

private:
    int Width(const std::string& text) { return text_.TextWidth(font_, text); }

    TtfTextRasterizer text_;
    FontSpec font_;
    int lineHeight_ = 0;
    int coinIconX_ = 0;
    int coinCountX_ = 0;
};

// Sky: a cell the game draws nothing for once the level is loaded. A lava jumper's spawner
// turns into lava.
bool IsSky(std::uint8_t code) {
    if (code == '3') {
        return false;
    }
    const CellInfo* info = FindCell(code);
    return info != nullptr && info->gameDraw == GameDraw::None;
}

bool CoversNonSky(const Grid& grid, const Box& b, const ReplayEvent& f) {
    // Screen to world: world = screen - camera.
    const int left = b.x - f.camX;
    const int top = b.y - f.camY;
    const int firstCol = std::max(0, left / kGameCellPx);
    const int lastCol = std::min(grid.Columns() - 1, (left + b.w - 1) / kGameCellPx);
    const int firstRow = std::max(0, top / kGameCellPx);
    const int lastRow = std::min(grid.Rows() - 1, (top + b.h - 1) / kGameCellPx);
    for (int c = firstCol; c <= lastCol; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            if (!IsSky(grid.Cells(c, r))) {
                return true;
            }
        }
    }
    return false;
}

class StatusLine : public ::testing::TestWithParam<int> {};

TEST_P(StatusLine, LiesOverSkyInNearlyEveryFrameOfTheProof) {
    const int level = GetParam();
    Grid grid;
    ReadLevel(std::string(PLIMBO_LEVEL_DIR) + "/Level" + std::to_string(level) + ".dat", grid);
    const std::string script =
        std::string(PLIMBO_REPLAY_DIR) + "/Level" + std::to_string(level) + ".keys";
    const ReplayResult run = RunReplay(PLIMBO_GAME_DIR, script, LastScriptFlip(script), level);
    ASSERT_EQ(run.status, 0);

    StatusLayout layout;
    int frames = 0;
    int covered = 0;
    for (const ReplayEvent& e : run.events) {
        if (e.ev == "level" && e.n != level) {
            break;
        }
        if (e.ev != "frame") {
            continue;
        }
        ++frames;
        const std::vector<Box> boxes = layout.Boxes(e);
        covered += std::any_of(boxes.begin(), boxes.end(),
                               [&](const Box& b) { return CoversNonSky(grid, b, e); })
                       ? 1
                       : 0;
    }
    ASSERT_GT(frames, 0);
    const double percent = 100.0 * covered / frames;
    std::cout << "level " << level << ": status line over non-sky in " << covered << " of "
              << frames << " frames (" << percent << " %)" << std::endl;
    EXPECT_LE(percent, kMostCoveredPercent);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, StatusLine, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(StatusLineCells, AreFoundThroughTheCameraOfTheFrame) {
    // A 4 x 3 grid: sky on top, a metal block at (3, 1), lava jumper spawner at (0, 2).
    Grid grid(Int16(3), Int16(2));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            grid.SetCell(c, r, 'A');
        }
    }
    grid.SetCell(3, 1, 'B');
    grid.SetCell(0, 2, '3');
    ReplayEvent at0;
    ReplayEvent scrolled;
    scrolled.camX = -64;
    scrolled.camY = -32;
    const Box nearCorner{10, 0, 20, 30};
    EXPECT_FALSE(CoversNonSky(grid, nearCorner, at0));
    EXPECT_TRUE(CoversNonSky(grid, Box{40, 5, 10, 10}, scrolled)); // world (104, 37): the block
    EXPECT_FALSE(CoversNonSky(grid, Box{0, 0, 31, 31}, scrolled)); // world (64, 32): sky
    EXPECT_TRUE(CoversNonSky(grid, Box{0, 64, 8, 8}, at0));        // the spawner's lava
}

} // namespace
} // namespace plimbo::test
