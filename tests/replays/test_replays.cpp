// Every shipped level is finished by its key script without a life lost, and one script plays
// the whole game from "New Game" through every level to the won game.
#include "game/render/Display.h"
#include "level/SheetLayout.h"
#include "tests/replays/ReplayRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

constexpr int kLevelCount = PLIMBO_LEVEL_COUNT;
constexpr int kPlayerWidth = sprite::kPlayerRight.w * kGameSheetScale;
constexpr int kPlayerHeight = kGameCellPx;

std::string ReplayScript(const std::string& name) {
    return std::string(PLIMBO_REPLAY_DIR) + "/" + name;
}

// Checks a run that starts a new game at level `first` and should finish every level up to
// `last`: each is started exactly once (a death, a pit or a poisoning would start it again),
// in order, with the player on the screen in its first frame; the lives never fall; the run
// ends in the start of level `last` + 1, or in the won game after the last level.
void ExpectFinished(const ReplayResult& run, int first, int last) {
    ASSERT_EQ(run.status, 0) << "the game did not end as --frames ends it";
    std::vector<int> started;
    std::vector<int> expected;
    for (int n = first; n <= last + (last < kLevelCount ? 1 : 0); ++n) {
        expected.push_back(n);
    }
    bool won = false;
    bool firstFrame = false;
    int lives = -1;
    for (const ReplayEvent& e : run.events) {
        ASSERT_NE(e.ev, "failure") << "at flip " << e.flip;
        if (e.ev == "won") {
            won = true;
            break;
        }
        if (e.ev == "level") {
            started.push_back(e.n);
            if (e.n == last + 1) {
                break;
            }
            firstFrame = true;
        }
        if (e.ev == "frame") {
            if (lives >= 0) {
                EXPECT_GE(e.lives, lives) << "a life was lost at flip " << e.flip;
            }
            lives = e.lives;
            if (firstFrame) {
                const int x = e.playerX + e.camX;
                const int y = e.playerY + e.camY;
                EXPECT_TRUE(x >= 0 && x + kPlayerWidth <= kViewWidth && y >= 0 &&
                            y + kPlayerHeight <= kViewHeight)
                    << "level " << started.back() << " starts with the player off the screen at ("
                    << x << ", " << y << ")";
                firstFrame = false;
            }
        }
    }
    EXPECT_EQ(started, expected);
    EXPECT_EQ(won, last == kLevelCount);
}

class LevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplay, FinishesTheLevelWithoutLosingALife) {
    const int level = GetParam();
    const std::string script = ReplayScript("Level" + std::to_string(level) + ".keys");
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0) << script;
    ExpectFinished(RunReplay(script, frames, level), level, level);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(GameReplay, PlaysFromNewGameThroughEveryLevelToTheWonGame) {
    const std::string script = ReplayScript("Game.keys");
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0) << script;
    ExpectFinished(RunReplay(script, frames, std::nullopt), 1, kLevelCount);
}

} // namespace
} // namespace plimbo::test
