// The search library's own promises: the route does not depend on the number of workers, and a
// forced press is played where asked before the search goes on to the flag.
#include "prove/search/BeamSearch.h"
#include "prove/search/LevelProof.h"
#include "prove/check/ReplayCheck.h"
#include "tests/prove/ProveFixture.h"

#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

SearchSetup SetupFor(const std::string& level, int threads) {
    SearchSetup s;
    s.gameFolder = PLIMBO_GAME_DIR;
    s.playFile = level;
    s.threads = threads;
    return s;
}

std::vector<unsigned> KeysOf(const std::vector<FrameKeys>& frames) {
    std::vector<unsigned> keys;
    for (const FrameKeys& f : frames) {
        keys.push_back(f.keys);
    }
    return keys;
}

TEST(SearchLibrary, SameRouteOnOneWorkerAndOnThree) {
    LevelFolder t;
    const std::string level = t.Write("tiny.dat", SmallLevel());
    SearchGames one(SetupFor(level, 1));
    SearchGames three(SetupFor(level, 3));
    const LevelRun a = SearchLevel(one, one.NewGame(), {});
    const LevelRun b = SearchLevel(three, three.NewGame(), {});
    ASSERT_TRUE(a.finished) << a.why;
    ASSERT_TRUE(b.finished) << b.why;
    EXPECT_TRUE(a.won);
    EXPECT_EQ(KeysOf(a.frames), KeysOf(b.frames));
    EXPECT_EQ(a.endFlip, b.endFlip);
}

TEST(SearchLibrary, ForcedPressIsPlayedAndTheRouteStillReachesTheFlag) {
    LevelFolder t;
    const std::string level = t.Write("tiny.dat", SmallLevel());
    SearchGames games(SetupFor(level, 2));
    const PlayState start = games.NewGame();
    const LevelRun route = SearchLevel(games, start, {});
    ASSERT_TRUE(route.finished) << route.why;

    constexpr std::size_t kFrame = 20;
    ASSERT_GT(route.frames.size(), kFrame);
    const LevelRun again = SearchAfterPress(games, start, route.frames, kFrame, kKeyLeft, {});
    ASSERT_TRUE(again.finished) << again.why;
    ASSERT_GT(again.frames.size(), kFrame);
    EXPECT_EQ(again.frames[kFrame].keys, unsigned{kKeyLeft});
    for (std::size_t i = 0; i < kFrame; ++i) {
        EXPECT_EQ(again.frames[i].keys, route.frames[i].keys) << i;
        EXPECT_EQ(again.frames[i].pollFlip, route.frames[i].pollFlip) << i;
    }

    ProofRequest replay;
    replay.levelFile = level;
    replay.gameFolder = PLIMBO_GAME_DIR;
    EXPECT_TRUE(
        ReplayFinishes(replay, RouteScript(again.frames, again.endFlip, {}), again.endFlip + 2));
    // A route cut short of the flag does not count.
    std::vector<FrameKeys> cut(again.frames.begin(), again.frames.end() - 10);
    EXPECT_FALSE(
        ReplayFinishes(replay, RouteScript(cut, cut.back().pollFlip, {}), again.endFlip + 2));
}

} // namespace
} // namespace plimbo::test
