// Every shipped level is finished by its key script without a life lost, and one script plays
// the whole game from "New Game" through every level to the won game.
#include "tests/replays/ReplayRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

constexpr int kLevelCount = PLIMBO_LEVEL_COUNT;

std::string ReplayScript(const std::string& name) {
    return std::string(PLIMBO_REPLAY_DIR) + "/" + name;
}

class LevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplay, FinishesTheLevelWithoutLosingALife) {
    const int level = GetParam();
    const std::string script = ReplayScript("Level" + std::to_string(level) + ".keys");
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0) << script;
    ExpectLevelsFinished(RunReplay(PLIMBO_GAME_DIR, script, frames, level), level, level,
                         kLevelCount);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(GameReplay, PlaysFromNewGameThroughEveryLevelToTheWonGame) {
    const std::string script = ReplayScript("Game.keys");
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0) << script;
    ExpectLevelsFinished(RunReplay(PLIMBO_GAME_DIR, script, frames, std::nullopt), 1, kLevelCount,
                         kLevelCount);
}

} // namespace
} // namespace plimbo::test
