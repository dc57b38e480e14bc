// Every shipped level, copied under another name into another folder and played with
// plimbo --play and its replay keys, is won with exit status 0, and its trace from the level
// start to the won event is the trace of the same file played as Level1.dat from the menu.
#include "tests/game/TraceReader.h"
#include "tests/prove/ProveFixture.h"
#include "tests/replays/ReplayRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

// From the first level start to the won event, both included.
std::vector<TraceEvent> FromStartToWon(const std::vector<TraceEvent>& trace) {
    std::vector<TraceEvent> part;
    bool started = false;
    for (const TraceEvent& e : trace) {
        started = started || e.ev == "level";
        if (started) {
            part.push_back(e);
        }
        if (e.ev == "won") {
            break;
        }
    }
    return part;
}

bool Same(const TraceEvent& a, const TraceEvent& b) {
    return a.ev == b.ev && a.ints == b.ints && a.texts == b.texts && a.actors == b.actors;
}

TEST(PlayShipped, EachLevelUnderAnotherNameIsWonAsLevelOneIs) {
    for (int n = 1; n <= PLIMBO_LEVEL_COUNT; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const fs::path level = fs::path(PLIMBO_LEVEL_DIR) / ("Level" + std::to_string(n) + ".dat");
        const std::string keys =
            (fs::path(PLIMBO_REPLAY_DIR) / ("Level" + std::to_string(n) + ".keys")).string();
        const std::int64_t last = LastScriptFlip(keys);

        LevelFolder game;
        game.AddSheets();
        fs::copy_file(level, game.Path() / "Level1.dat");
        LevelFolder elsewhere;
        const fs::path copy = elsewhere.Path() / "a copy of it.dat";
        fs::copy_file(level, copy);

        const std::string menuTrace = (game.Path() / "menu.jsonl").string();
        const std::string playTrace = (game.Path() / "play.jsonl").string();
        ASSERT_EQ(RunProgram(PLIMBO_GAME_PROGRAM,
                             {"--headless", "--game-dir", game.Path().string(), "--input", keys,
                              "--frames", std::to_string(last), "--trace", menuTrace}),
                  0);
        // Without --frames reaching it: the program must end by itself at the flag.
        ASSERT_EQ(
            RunProgram(PLIMBO_GAME_PROGRAM, {"--headless", "--game-dir", game.Path().string(),
                                             "--play", copy.string(), "--input", keys, "--frames",
                                             std::to_string(last + 600), "--trace", playTrace}),
            0);
        const auto fromMenu = FromStartToWon(ReadTrace(menuTrace));
        const auto played = ReadTrace(playTrace);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front().ev, "level");
        ASSERT_EQ(played.back().ev, "quit");
        EXPECT_LE(played.back().Flip(), last);
        const auto fromPlay = FromStartToWon(played);
        ASSERT_FALSE(fromMenu.empty());
        ASSERT_EQ(fromMenu.back().ev, "won");
        ASSERT_EQ(fromPlay.size(), fromMenu.size());
        for (std::size_t i = 0; i < fromPlay.size(); ++i) {
            ASSERT_TRUE(Same(fromPlay[i], fromMenu[i])) << "event " << i << ": " << fromPlay[i].ev;
        }
    }
}

} // namespace
} // namespace plimbo::test
