// plimbo-prove on small levels: a route found, written and replayed by the real game; a walled
// flag reported as no way; a start cell honoured; bad levels and bad starts refused.
#include "level/Grid.h"
#include "tests/level/TempDir.h"
#include "level/LevelFile.h"
#include "tests/prove/ProveFixture.h"
#include "tests/replays/ReplayRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

const std::regex kFinishable(R"(finishable in (\d+) frames \((\d+\.\d) s of play\))");
const std::regex kProgress(R"(plimbo-prove: \d+ frames explored, best column \d+, \d+\.\d s)");

Captured Prove(const LevelFolder& t, const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    // Two workers: the suite runs many tests side by side.
    all.insert(all.end(), {"--game-dir", PLIMBO_GAME_DIR, "--threads", "2"});
    return RunCaptured(PLIMBO_PROVE_PROGRAM, all, t.Path());
}

int FramesOf(const Captured& c) {
    std::smatch m;
    const std::string line = LastLine(c.out);
    if (!std::regex_match(line, m, kFinishable)) {
        ADD_FAILURE() << "not a finishable verdict: " << line;
        return -1;
    }
    return std::stoi(m[1].str());
}

TEST(PlimboProve, FindsARouteThatTheGameReplaysToTheFlag) {
    LevelFolder t;
    const std::string level = t.Write("tiny level.dat", SmallLevel());
    const std::string keys = (t.Path() / "route.keys").string();
    const Captured c = Prove(t, {level, "--keys", keys});
    ASSERT_EQ(c.status, 0) << c.out << c.err;
    const int frames = FramesOf(c);
    EXPECT_GT(frames, 0);
    std::istringstream err(c.err);
    for (std::string line; std::getline(err, line);) {
        EXPECT_TRUE(std::regex_match(line, kProgress)) << line;
    }

    // The keys finish the same level played as the game's first level.
    LevelFolder game;
    game.AddSheets();
    game.Write("Level1.dat", SmallLevel());
    const std::int64_t last = LastScriptFlip(keys);
    ExpectLevelsFinished(RunReplay(game.Path().string(), keys, last, 1), 1, 1, 1);
}

TEST(PlimboProve, ProvesAWalledFlagCannotBeReached) {
    LevelFolder t;
    const std::string keys = (t.Path() / "route.keys").string();
    const Captured c =
        Prove(t, {t.Write("walled.dat", WalledFlagLevel()), "--budget", "30", "--keys", keys});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    EXPECT_TRUE(std::regex_match(
        LastLine(c.out),
        std::regex(R"(cannot be finished: every state the player can reach was explored \(\d+ states\))")))
        << c.out;
    EXPECT_FALSE(fs::exists(keys));
}

TEST(PlimboProve, NamesTheGamesOwnLimitWhenEveryWayOnFails) {
    // The flag lies past the column where a level wider than 1024 columns fails.
    // A corridor one cell high keeps the search small.
    LevelFolder t;
    Grid wide = FloorLevel(1030, 6, 5, 1008);
    for (int c = 0; c <= 1030; ++c) {
        wide.SetCell(c, 3, 'C');
    }
    wide.SetCell(1020, 4, 'Z');
    const Captured c = Prove(t, {t.Write("wide.dat", wide), "--budget", "60"});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    EXPECT_EQ(LastLine(c.out),
              "cannot be finished: at column 1014, row 4 the game stops with \"Feil: 6, "
              "Overflow\" (levels can be played up to column 1014, row 1022)");
}

TEST(PlimboProve, IsUndecidedWhenTheBudgetEndsFirst) {
    LevelFolder t;
    // About 4000 frames of walking: seconds of search, far more than the budget.
    Grid longLevel = FloorLevel(1000, 14, 13, 2);
    longLevel.SetCell(999, 12, 'Z');
    const Captured c = Prove(t, {t.Write("long.dat", longLevel), "--budget", "0.1"});
    EXPECT_EQ(c.status, 3) << c.out << c.err;
    std::smatch m;
    const std::string line = LastLine(c.out);
    ASSERT_TRUE(std::regex_match(
        line, m,
        std::regex(R"(undecided: no way found in \d+\.\d s; the furthest point reached is column (\d+), row 12)")))
        << line;
    EXPECT_GE(std::stoi(m[1].str()), 2); // the start column, or on from it
    EXPECT_LT(std::stoi(m[1].str()), 999);
}

TEST(PlimboProve, WritesTheCellsThePlayerReached) {
    // A box the player cannot leave: a wall of full height keeps the flag out.
    LevelFolder t;
    const std::string level = (t.Path() / "box.dat").string();
    WriteBytes(level, "9,5\r\nCAAAAAACAC\r\nCAAAAAACAC\r\nCAAAAAACAC\r\nCAAAAAACAC\r\n"
                      "CAYAAAACZC\r\nCCCCCCCCCC\r\n");
    const std::string reach = (t.Path() / "reach.txt").string();
    const Captured c = Prove(t, {level, "--reach", reach});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    // The jump lifts the body into row 1; the probe lets it overlap the wall by 8 pixels.
    EXPECT_EQ(ReadBytes(reach), "9,5\n"
                                "..........\n"
                                ".#######..\n"
                                ".#######..\n"
                                ".#######..\n"
                                ".#######..\n"
                                "..........\n");
}

TEST(PlimboProve, RoomNamesTheTightestJump) {
    struct Case {
        int pitCells;
        std::string line;
    };
    // A pit five cells wide is the widest the held jump clears: one frame of room is left.
    const std::vector<Case> cases{
        {0, "tightest jump: none, the route does not jump"},
        {2, "tightest jump: 4 frames either way at column 7"},
        {5, "tightest jump: 1 frames either way at column 7"},
    };
    for (const Case& k : cases) {
        LevelFolder t;
        Grid g = FloorLevel(30, 14, 13, 2);
        g.SetCell(20, 12, 'Z');
        for (int c = 8; c < 8 + k.pitCells; ++c) {
            g.SetCell(c, 13, 'A');
        }
        const Captured c = Prove(t, {t.Write("pit.dat", g), "--room"});
        EXPECT_EQ(c.status, 0) << c.out << c.err;
        EXPECT_EQ(LastLine(c.out), k.line) << k.pitCells;
        EXPECT_TRUE(std::regex_search(c.out, kFinishable)) << c.out;
    }
}

TEST(PlimboProve, CapsThreadsToTheCores) {
    LevelFolder t;
    const Captured c = RunCaptured(PLIMBO_PROVE_PROGRAM,
                                   {t.Write("tiny.dat", SmallLevel()), "--game-dir",
                                    PLIMBO_GAME_DIR, "--threads", "100000"},
                                   t.Path());
    EXPECT_EQ(c.status, 0) << c.out << c.err;
    EXPECT_TRUE(std::regex_search(
        c.err, std::regex(R"(plimbo-prove: 100000 threads asked, but this machine has \d+ cores: searching on \d+)")))
        << c.err;
}

TEST(PlimboProve, StartCellShortensTheRoute) {
    LevelFolder t;
    const std::string level = t.Write("tiny.dat", SmallLevel());
    const Captured fromStart = Prove(t, {level});
    const Captured nearFlag = Prove(t, {level, "--start", "20,11"});
    ASSERT_EQ(fromStart.status, 0) << fromStart.out << fromStart.err;
    ASSERT_EQ(nearFlag.status, 0) << nearFlag.out << nearFlag.err;
    EXPECT_LT(FramesOf(nearFlag), FramesOf(fromStart) / 4);
}

TEST(PlimboProve, RefusesBadLevelsAndStartsWithStatusTwo) {
    LevelFolder t;
    const std::string level = t.Write("tiny.dat", SmallLevel());
    const std::string badHeader = (t.Path() / "bad.dat").string();
    {
        std::ofstream out(badHeader, std::ios::binary);
        out << "x,3\r\n";
    }
    struct Case {
        std::vector<std::string> args;
        std::string lineHas;
    };
    const std::vector<Case> cases{
        {{(t.Path() / "missing.dat").string()}, "Feil: 53"},
        {{badHeader}, "Feil: 13, Type mismatch (" + badHeader + ", line 1)"},
        {{level, "--start", "24,3"}, "outside the grid"},
        {{level, "--start", "3,15"}, "outside the grid"},
        {{level, "--start", "0,5"}, "1 or more"},
        {{level, "--start", "9999,3"}, "the start cell 9999,3 lies outside the grid"},
        {{level, "--start", "14,11"}, "the start cell 14,11 lies inside a solid cell (\"H\")"},
    };
    for (const Case& k : cases) {
        const Captured c = Prove(t, k.args);
        EXPECT_EQ(c.status, 2) << k.args.front();
        EXPECT_NE(LastLine(c.out).find(k.lineHas), std::string::npos)
            << k.args.front() << ": " << c.out;
    }
    // A missing file is named with the reason, as the game names it.
    const std::string missing = (t.Path() / "missing.dat").string();
    EXPECT_EQ(LastLine(Prove(t, {missing}).out),
              "Feil: 53, File not found (" + missing + ": No such file or directory)");
}

TEST(PlimboProve, RefusesAnUnwritableOutputBeforeTheSearch) {
    LevelFolder t;
    const std::string level = t.Write("tiny.dat", SmallLevel());
    const std::string keys = (t.Path() / "no folder" / "route.keys").string();
    const Captured c = Prove(t, {level, "--keys", keys});
    EXPECT_EQ(c.status, 2) << c.out << c.err;
    EXPECT_EQ(c.out, "");
    EXPECT_NE(c.err.find("plimbo-prove: cannot write " + keys + ": "), std::string::npos) << c.err;
    EXPECT_EQ(c.err.find("frames explored"), std::string::npos) << c.err;
}

} // namespace
} // namespace plimbo::test
