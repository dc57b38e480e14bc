// The headless runner paints only the pictures it writes: a run that writes a few of them
// writes each exactly as a run that writes every picture does, and its trace is the same.
#include "tests/level/TempDir.h"
#include "tests/replays/ReplayRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

// The menu (choice moved down and back), a new game walking and jumping over coins (the coin
// count's text changes), the menu again over the game, then resumed play.
constexpr const char* kScript = "0 Down\n3 -\n5 Up\n8 -\n10 Return\n12 Right\n30 Right+Up\n"
                                "38 Right\n45 Esc\n47 -\n49 Down\n51 -\n53 Up\n55 -\n"
                                "57 Return\n59 Right+Up\n70 Right\n72 -\n";
constexpr int kFrames = 72;
constexpr int kSparseStride = 7;

std::string Shot(const TempDir& dir, const std::string& run, int flip) {
    return dir.File(run + "-" + std::to_string(flip) + ".bmp");
}

// Runs the script with a shot of every `stride`-th flip from the first; returns the trace.
std::string RunWithShots(const TempDir& dir, const std::string& run, int stride) {
    std::vector<std::string> args = {"--headless",
                                     "--game-dir",
                                     PLIMBO_GAME_DIR,
                                     "--input",
                                     dir.File("keys.txt"),
                                     "--frames",
                                     std::to_string(kFrames),
                                     "--trace",
                                     dir.File(run + ".jsonl")};
    for (int flip = 1; flip <= kFrames; flip += stride) {
        args.push_back("--shot");
        args.push_back(std::to_string(flip) + "=" + Shot(dir, run, flip));
    }
    EXPECT_EQ(RunProgram(PLIMBO_GAME_PROGRAM, args), 0) << run;
    return ReadBytes(dir.File(run + ".jsonl"));
}

TEST(SparseShots, EachPictureIsTheOneARunWritingEveryPictureWrites) {
    TempDir dir;
    WriteBytes(dir.File("keys.txt"), kScript);
    const std::string everyTrace = RunWithShots(dir, "every", 1);
    const std::string sparseTrace = RunWithShots(dir, "sparse", kSparseStride);
    EXPECT_FALSE(everyTrace.empty());
    EXPECT_EQ(sparseTrace, everyTrace);
    for (int flip = 1; flip <= kFrames; flip += kSparseStride) {
        const std::string sparse = ReadBytes(Shot(dir, "sparse", flip));
        EXPECT_FALSE(sparse.empty()) << flip;
        EXPECT_TRUE(sparse == ReadBytes(Shot(dir, "every", flip))) << "flip " << flip;
    }
    // The pictures do change along the run, so equal files mean something.
    EXPECT_NE(ReadBytes(Shot(dir, "every", 1)), ReadBytes(Shot(dir, "every", 15)));
    EXPECT_NE(ReadBytes(Shot(dir, "every", 15)), ReadBytes(Shot(dir, "every", 50)));
}

} // namespace
} // namespace plimbo::test
