// plimbo --play FILE [--start C,R]: one level file of any name, started at once; the start
// cell taken as a reached checkpoint; bad files and bad cells refused as the game refuses them.
#include "tests/game/Runner.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

// A start at column 1, a pit at columns 8 and 9, the flag at column 17.
const std::vector<std::string> kPitAndFlag = {
    "AAAAAAAAAAAAAAAAAAAA",
    "AYAAAAAAAAAAAAAAAZAA",
    "BBBBBBBBAABBBBBBBBBB",
};
constexpr int kCellPx = 32;
constexpr int kStepPx = 8;

TEST(PlayOption, StartsAtOnceAndEndsWithStatusZeroAfterTheFlag) {
    GameDir dir;
    const std::string file = WriteLevelRows(dir.File("my own level.dat"), kPitAndFlag);
    // From column 10, past the pit, walking right reaches the flag.
    const RunResult r = RunPlimbo(dir, "1 Right\n", 2000, {"--play", file, "--start", "10,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.All("menu").empty()) << "the menu came first";
    ASSERT_FALSE(r.All("won").empty());
    EXPECT_EQ(r.trace.back().ev, "quit");
    EXPECT_LT(r.trace.back().Flip(), 2000) << "the run went on after the flag";
    const auto levels = r.All("level");
    ASSERT_EQ(levels.size(), 1U);
    EXPECT_EQ(levels.front()["n"], 1);
}

TEST(PlayOption, StartCellPlacesThePlayerAndADeathRestartsThere) {
    GameDir dir;
    const std::string file = WriteLevelRows(dir.File("pit.dat"), kPitAndFlag);
    // Walking right from column 5 falls into the pit.
    const RunResult r = RunPlimbo(dir, "1 Right\n", 200, {"--play", file, "--start", "5,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = r.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front()["PlayerX"], 5 * kCellPx + kStepPx); // the first frame walked
    EXPECT_EQ(frames.front()["PlayerY"], 1 * kCellPx);
    const auto levels = r.All("level");
    ASSERT_GE(levels.size(), 2U) << "no death in the pit";
    const TraceEvent* afterDeath = nullptr;
    for (const TraceEvent& f : frames) {
        if (f.Flip() > levels[1].Flip()) {
            afterDeath = &f;
            break;
        }
    }
    ASSERT_NE(afterDeath, nullptr);
    EXPECT_EQ(afterDeath->operator[]("PlayerX"), 5 * kCellPx);
    EXPECT_EQ(afterDeath->operator[]("PlayerY"), 1 * kCellPx);
    EXPECT_LT(afterDeath->operator[]("Lives"), frames.front()["Lives"]);
}

TEST(PlayOption, BadFilesFailAsLevelsDoAndBadCellsAreUsageErrors) {
    GameDir dir;
    const std::string good = WriteLevelRows(dir.File("good.dat"), kPitAndFlag);
    const std::string badHeader = dir.File("bad.dat");
    WriteBytes(badHeader, "x,2\r\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        int failure; // the trace's failure number, 0 for none
    };
    const std::vector<Case> cases{
        {{"--play", dir.File("missing.dat")}, 1, 53},
        {{"--play", badHeader}, 1, 13},
        {{"--play", good, "--start", "20,1"}, 2, 0},
        {{"--play", good, "--start", "3,3"}, 2, 0},
        {{"--play", good, "--start", "0,1"}, 2, 0},
        {{"--play", good, "--start", "3"}, 2, 0},
        {{"--start", "3,1"}, 2, 0},
        {{"--play", good, "--level", "2"}, 2, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.File("trace.jsonl"));
        const RunResult r = RunPlimbo(dir, "", 50, c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        const auto failures = r.All("failure");
        if (c.failure != 0) {
            ASSERT_EQ(failures.size(), 1U) << c.args.back();
            EXPECT_EQ(failures.front()["number"], c.failure);
        } else {
            EXPECT_TRUE(failures.empty());
            EXPECT_FALSE(r.err.empty()) << "no message for " << c.args.back();
        }
    }
}

} // namespace
} // namespace plimbo::test
