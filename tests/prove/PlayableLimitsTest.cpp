// The playable limits against the real game: small levels at each limit and one cell past it,
// played headless with Right held, fail ("Feil: 6, Overflow") exactly where the limits say.
#include "level/PlayableLimits.h"
#include "tests/prove/ProveFixture.h"

#include <gtest/gtest.h>
#include <regex>

namespace plimbo::test {
namespace {

constexpr int kFloorRow = 13;
constexpr int kFramesPlayed = 400;

struct Played {
    bool failed = false;
    int lastFlip = -1;    // of the failure, or of the last frame
    int lastPlayerX = -1; // in the last frame traced
    int levelStarts = 0;
};

// Plays `grid` as the game's first level with Right held from the first frame.
Played PlayRight(const Grid& grid) {
    LevelFolder t;
    t.AddSheets();
    t.Write("Level1.dat", grid);
    const std::string keys = (t.Path() / "right.keys").string();
    WriteBytes(keys, "0 Return\n2 Right\n");
    const std::string trace = (t.Path() / "trace.jsonl").string();
    const Captured c = RunCaptured(PLIMBO_GAME_PROGRAM,
                                   {"--headless", "--game-dir", t.Path().string(), "--input",
                                    keys, "--frames", std::to_string(kFramesPlayed), "--trace",
                                    trace},
                                   t.Path());
    Played p;
    const std::regex frame(R"re("ev":"frame","flip":(\d+),.*"PlayerX":(-?\d+),)re");
    const std::regex failure(R"re("ev":"failure","flip":(\d+),"number":6)re");
    const std::regex level(R"re("ev":"level")re");
    std::istringstream in(ReadBytes(trace));
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, frame)) {
            p.lastFlip = std::stoi(m[1].str());
            p.lastPlayerX = std::stoi(m[2].str());
        } else if (std::regex_search(line, m, failure)) {
            p.failed = true;
            p.lastFlip = std::stoi(m[1].str());
        } else if (std::regex_search(line, level)) {
            ++p.levelStarts;
        }
    }
    EXPECT_EQ(c.status, p.failed ? 1 : 0) << c.err;
    if (p.failed) {
        EXPECT_NE(c.err.find("Feil: 6, Overflow"), std::string::npos) << c.err;
    }
    return p;
}

TEST(PlayableLimits, TheNumbersTheGameGives) {
    EXPECT_EQ(kFirstFailingPlayerX, 32448);
    EXPECT_EQ(kLastPlayableColumn, 1014);
    EXPECT_EQ(kLastPlayableRow, 1022);
    EXPECT_EQ(kLastSpawnerColumn, 1004);
    const PlayableLimits narrow = LimitsFor(300, 14);
    EXPECT_EQ(narrow.lastColumn, 300);
    EXPECT_EQ(narrow.lastRow, 14);
    const PlayableLimits wide = LimitsFor(1030, 1023);
    EXPECT_EQ(wide.lastColumn, kLastPlayableColumn);
    EXPECT_EQ(wide.lastRow, kLastPlayableRow);
    EXPECT_TRUE(wide.lastRowFalls);
    EXPECT_EQ(LimitsFor(30, 1024).lastRow, -1);
}

TEST(PlayableLimits, AWideLevelFailsAsThePlayerReachesTheFirstFailingX) {
    // A grid with column 1024: the player walks from column 1000 and fails in the picture
    // after the one at kFirstFailingPlayerX.
    const Played wide = PlayRight(FloorLevel(1030, 14, kFloorRow, 1000));
    EXPECT_TRUE(wide.failed);
    EXPECT_EQ(wide.lastPlayerX, kFirstFailingPlayerX);
    // Without a column past 1023 the player walks into the grid's last column.
    const Played narrow = PlayRight(FloorLevel(kLastCornerIndex, 14, kFloorRow, 1000));
    EXPECT_GE(narrow.lastPlayerX, kLastCornerIndex * kGameCellPx);
}

TEST(PlayableLimits, ASpawnerPastTheLastSpawnerColumnFailsTheFirstFrame) {
    for (const int col : {kLastSpawnerColumn, kLastSpawnerColumn + 1}) {
        Grid g = FloorLevel(1010, 14, kFloorRow, 2);
        g.SetCell(col, kFloorRow - 1, 'N');
        const Played p = PlayRight(g);
        EXPECT_EQ(p.failed, col > kLastSpawnerColumn) << col;
        if (p.failed) {
            EXPECT_LE(p.lastFlip, 2) << col;
        }
    }
}

TEST(PlayableLimits, RowsFailPastTheLastPlayableRow) {
    // A row 1024 fails the first picture.
    const Played tall = PlayRight(FloorLevel(30, kLastCornerIndex + 1, kFloorRow, 2));
    EXPECT_TRUE(tall.failed);
    EXPECT_EQ(tall.lastFlip, 0);
    // Walking off the floor's end into the pit: a restart with the last row at 1022, a
    // failure with it at 1023.
    const int floorRow = kLastPlayableRow - 6;
    Grid pit = FloorLevel(30, kLastPlayableRow, floorRow, 2);
    for (int c = 20; c <= 30; ++c) {
        pit.SetCell(c, floorRow, 'A');
    }
    const Played restarts = PlayRight(pit);
    EXPECT_FALSE(restarts.failed);
    EXPECT_GE(restarts.levelStarts, 2);
    Grid deeper = FloorLevel(30, kLastCornerIndex, floorRow, 2);
    for (int c = 20; c <= 30; ++c) {
        deeper.SetCell(c, floorRow, 'A');
    }
    EXPECT_TRUE(PlayRight(deeper).failed);
}

} // namespace
} // namespace plimbo::test
