// The shipped level files: the exact file format, the size limits, one start and a finish,
// checkpoints the game can use, a closed right end, the dark tiles set into walls, and every
// cell code somewhere in the set.
#include "level/Catalogue.h"
#include "level/Grid.h"
#include "level/LevelFile.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plimbo::test {
namespace {

constexpr int kLevelCount = PLIMBO_LEVEL_COUNT;
// The sizes a shipped level keeps to, in cells, both ends included.
struct SizeRange {
    int least;
    int most;
};
constexpr SizeRange kColumnRange{120, 400};
constexpr SizeRange kRowRange{15, 30};

std::string LevelPath(int n) {
    return std::string(PLIMBO_LEVEL_DIR) + "/Level" + std::to_string(n) + ".dat";
}

int CountCode(const Grid& g, std::uint8_t code) {
    int count = 0;
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            count += g.Cells(c, r) == code ? 1 : 0;
        }
    }
    return count;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        path_ = LevelPath(GetParam());
        ReadLevel(path_, grid_);
    }
    std::string path_;
    Grid grid_;
};

TEST_P(ShippedLevel, IsWrittenExactlyAsTheEditorWritesIt) {
    // Header "W,H", W + 1 codes a row, CR LF after every line, nothing else.
    EXPECT_EQ(ReadBytes(path_), FormatLevel(grid_));
}

TEST_P(ShippedLevel, HasAPlayableSizeAndOnlyCellCodes) {
    EXPECT_GE(grid_.Columns(), kColumnRange.least);
    EXPECT_LE(grid_.Columns(), kColumnRange.most);
    EXPECT_GE(grid_.Rows(), kRowRange.least);
    EXPECT_LE(grid_.Rows(), kRowRange.most);
    for (int r = 0; r < grid_.Rows(); ++r) {
        for (int c = 0; c < grid_.Columns(); ++c) {
            EXPECT_NE(FindCell(grid_.Cells(c, r)), nullptr) << "cell (" << c << ", " << r << ")";
        }
    }
}

TEST_P(ShippedLevel, HasOneStartAFinishAndUsableCheckpoints) {
    EXPECT_EQ(CountCode(grid_, 'Y'), 1);
    EXPECT_GE(CountCode(grid_, 'Z'), 1);
    // A checkpoint in column 0 or row 0 would never be used as a restart position.
    for (int c = 0; c < grid_.Columns(); ++c) {
        EXPECT_NE(grid_.Cells(c, 0), 'V') << "column " << c;
    }
    for (int r = 0; r < grid_.Rows(); ++r) {
        EXPECT_NE(grid_.Cells(0, r), 'V') << "row " << r;
    }
}

TEST_P(ShippedLevel, IsClosedOnTheRightByAWallOrAPit) {
    const int last = grid_.Columns() - 1;
    int blocking = 0;
    for (int r = 0; r < grid_.Rows(); ++r) {
        blocking += PlayerTouchOf(grid_.Cells(last, r)) == PlayerTouch::Blocks ? 1 : 0;
    }
    EXPECT_TRUE(blocking == grid_.Rows() || blocking == 0)
        << "the last column is neither a wall from top to bottom nor open to the drop";
}

// The stone mushroom "6" and the torch niche "7" are drawn on black: they belong set into
// masonry, with metal, brick or wood panel on three of their four sides at least (the grid's
// edge counts as wall), never standing alone against the sky.
TEST_P(ShippedLevel, SetsTheDarkTilesIntoWalls) {
    auto wall = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= grid_.Columns() || r >= grid_.Rows()) {
            return true;
        }
        const std::uint8_t code = grid_.Cells(c, r);
        return code == 'B' || code == 'Q' || code == 'R' || code == 'S' || code == 'X';
    };
    for (int r = 0; r < grid_.Rows(); ++r) {
        for (int c = 0; c < grid_.Columns(); ++c) {
            const std::uint8_t code = grid_.Cells(c, r);
            if (code != '6' && code != '7') {
                continue;
            }
            const int sides = (wall(c - 1, r) ? 1 : 0) + (wall(c + 1, r) ? 1 : 0) +
                              (wall(c, r - 1) ? 1 : 0) + (wall(c, r + 1) ? 1 : 0);
            EXPECT_GE(sides, 3) << "\"" << code << "\" at (" << c << ", " << r << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevel, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(ShippedLevelSet, UsesEveryCellCode) {
    std::set<std::uint8_t> used;
    for (int n = 1; n <= kLevelCount; ++n) {
        Grid g;
        ReadLevel(LevelPath(n), g);
        for (int r = 0; r < g.Rows(); ++r) {
            for (int c = 0; c < g.Columns(); ++c) {
                used.insert(g.Cells(c, r));
            }
        }
    }
    for (const CellInfo& info : CellCatalogue()) {
        EXPECT_TRUE(used.count(static_cast<std::uint8_t>(info.code)) == 1)
            << "no level uses \"" << info.code << "\"";
    }
}

} // namespace
} // namespace plimbo::test
