// The level search finds keys through a small level with a pit, a block and a duck, and the
// real game replays them to the finish: the search plays the game as the headless runner does.
#include "tests/prove/ProveFixture.h"
#include "tests/replays/ReplayRun.h"

#include <gtest/gtest.h>
#include <string>

namespace plimbo::test {
namespace {

// A beam this narrow finds the fixture's finish in a few hundred games' worth of frames.
constexpr const char* kBeam = "16";
constexpr const char* kPerColumn = "4";

class LevelSearch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.AddSheets();
        dir_.Write("Level1.dat", SmallLevel());
    }
    LevelFolder dir_;
};

TEST_F(LevelSearch, FindsKeysThatTheGameReplaysToTheFinish) {
    const std::string script = (dir_.Path() / "Level1.keys").string();
    ASSERT_EQ(RunProgram(PLIMBO_LEVELSEARCH_PROGRAM,
                         {"--game-dir", dir_.Path().string(), "--level", "1", "--out", script,
                          "--beam", kBeam, "--per-column", kPerColumn}),
              0);
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0);
    ExpectLevelsFinished(RunReplay(dir_.Path().string(), script, frames, 1), 1, 1, 1);
}

} // namespace
} // namespace plimbo::test
