// plimbo-prove on small levels: a route found, written and replayed by the real game; a walled
// flag reported as no way; a start cell honoured; bad levels and bad starts refused.
#include "level/Grid.h"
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

TEST(PlimboProve, ReportsNoWayWhenTheFlagIsWalledIn) {
    LevelFolder t;
    const std::string keys = (t.Path() / "route.keys").string();
    const Captured c =
        Prove(t, {t.Write("walled.dat", WalledFlagLevel()), "--budget", "30", "--keys", keys});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    EXPECT_EQ(LastLine(c.out), "no way to the flag found within the budget");
    EXPECT_FALSE(fs::exists(keys));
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
    };
    for (const Case& k : cases) {
        const Captured c = Prove(t, k.args);
        EXPECT_EQ(c.status, 2) << k.args.front();
        EXPECT_NE(LastLine(c.out).find(k.lineHas), std::string::npos)
            << k.args.front() << ": " << c.out;
    }
}

} // namespace
} // namespace plimbo::test
