// The player through the real game: walking, jumping, head hits, coins, checkpoints, hazards,
// the pit, game over and the coin bonus. Key lines "F KEYS" drive the frame logged at flip F.
#include "tests/game/Runner.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

std::vector<std::string> EffectFiles(const RunResult& r, long long flip) {
    std::vector<std::string> files;
    for (const TraceEvent& e : r.All("effect")) {
        if (e.Flip() == flip) {
            files.push_back(e.Text("file"));
        }
    }
    return files;
}

long long MinPlayerY(const RunResult& r, long long from, long long to) {
    long long y = 1 << 20;
    for (const TraceEvent& f : r.Frames()) {
        if (f.Flip() >= from && f.Flip() <= to) {
            y = std::min(y, f["PlayerY"]);
        }
    }
    return y;
}

TEST(Player, WalksEightPixelsAFrameUntilAWallOrTheLeftEdge) {
    GameDir dir;
    dir.Level(1, {
                     "AAAAAAAAAAAAAAAAAAAA",
                     "AYAAAAAAAABAAAAAAAAA",
                     "BBBBBBBBBBBBBBBBBBBB",
                 });
    const RunResult r = RunPlimbo(dir, NewGameThen("2 Right\n50 Left\n100 -\n"), 102);
    EXPECT_EQ(r.FrameAt(2)["PlayerX"], 40);
    EXPECT_EQ(r.FrameAt(2)["FacingLeft"], 0);
    // The wall in column 10 stops the probe at PlayerX + 8 = 312.
    EXPECT_EQ(r.FrameAt(35)["PlayerX"], 304);
    EXPECT_EQ(r.FrameAt(49)["PlayerX"], 304);
    EXPECT_EQ(r.FrameAt(50)["PlayerX"], 296);
    EXPECT_EQ(r.FrameAt(50)["FacingLeft"], -1);
    EXPECT_EQ(r.FrameAt(87)["PlayerX"], 0);
    EXPECT_EQ(r.FrameAt(99)["PlayerX"], 0);
    EXPECT_EQ(r.FrameAt(99)["FacingLeft"], -1);
    for (const TraceEvent& f : r.Frames()) {
        EXPECT_EQ(f["PlayerY"], 32);
        EXPECT_EQ(f["OnGround"], -1);
        EXPECT_EQ(f["CamX"], 0); // 20 columns never scroll
    }
}

const std::vector<std::string> kOpenSky = {
    "AAAA", "AAAA", "AAAA", "AAAA", "AAAA", "AAAA", "AYAA", "BBBB",
};

TEST(Player, HeldUpRisesTenStepsAndJumpsAgainTheFrameAfterLanding) {
    GameDir dir;
    dir.Level(1, kOpenSky);
    const RunResult r = RunPlimbo(dir, NewGameThen("2 Up\n40 -\n"), 42);
    EXPECT_EQ(r.FrameAt(2)["PlayerY"], 184); // the first step in the frame of the start
    EXPECT_EQ(r.FrameAt(2)["JumpLeft"], 9);
    EXPECT_EQ(r.FrameAt(2)["OnGround"], 0);
    EXPECT_EQ(r.FrameAt(11)["PlayerY"], 112); // 80 px
    EXPECT_EQ(r.FrameAt(11)["JumpLeft"], 0);
    EXPECT_EQ(MinPlayerY(r, 2, 21), 112);
    EXPECT_EQ(r.FrameAt(21)["PlayerY"], 192);
    EXPECT_EQ(r.FrameAt(22)["PlayerY"], 192);
    EXPECT_EQ(r.FrameAt(22)["OnGround"], -1);
    EXPECT_EQ(r.FrameAt(23)["PlayerY"], 184);
    EXPECT_EQ(r.FrameAt(23)["JumpLeft"], 9);
}

TEST(Player, ReleasingUpCutsTheJumpBeforeTheRiseStep) {
    GameDir dir;
    dir.Level(1, kOpenSky);
    const RunResult r = RunPlimbo(dir, NewGameThen("2 Up\n5 -\n"), 20);
    EXPECT_EQ(r.FrameAt(4)["PlayerY"], 168);
    EXPECT_EQ(r.FrameAt(4)["JumpLeft"], 7);
    EXPECT_EQ(r.FrameAt(5)["JumpLeft"], 0);
    EXPECT_EQ(r.FrameAt(5)["PlayerY"], 176); // falling at once
}

TEST(Player, HeadHitsOpenEveryKindOfBox) {
    struct Case {
        char code;
        std::vector<std::string> effects;
        int coins;
        int releasedKind; // -1: nothing
        bool breaks;
    };
    const std::string box = "box.wav";
    const std::string bump = "Nothing.wav";
    const Case cases[] = {
        {'K', {box}, 0, 5, false},       {'S', {box}, 0, 5, false},
        {'J', {box}, 1, -1, false},      {'R', {box}, 1, -1, false},
        {'Q', {}, 0, -1, true},          {'L', {bump, box}, 0, 6, false},
        {'4', {bump, box}, 0, 8, false}, {'5', {bump, box}, 0, 9, false},
        {'M', {bump}, 0, -1, false},     {'B', {bump}, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("struck cell ") + c.code);
        GameDir dir;
        std::string boxRow = "AAAAAAAAAA";
        boxRow[5] = c.code;
        dir.Level(1,
                  {"AAAAAAAAAA", "AAAAAAAAAA", boxRow, "AAAAAAAAAA", "AAAAAYAAAA", "BBBBBBBBBB"});
        // Two jumps with Up held: the second tells what the first left in the cell.
        const RunResult r = RunPlimbo(dir, NewGameThen("2 Up\n60 -\n"), 62);
        // Rising from y 128, the head enters the box's row at y 88: the sixth frame.
        const long long hit = 7;
        EXPECT_EQ(r.FrameAt(hit - 1)["PlayerY"], 88);
        EXPECT_EQ(r.FrameAt(hit)["JumpLeft"], 0);
        EXPECT_EQ(EffectFiles(r, hit), c.effects);
        EXPECT_EQ(r.FrameAt(hit)["Coins"], c.coins);
        const auto released = r.FrameAt(hit).Actor(0);
        if (c.releasedKind < 0) {
            EXPECT_FALSE(released.has_value());
        } else {
            ASSERT_TRUE(released.has_value());
            // Spawned in the cell above the box; its first update already ran.
            EXPECT_EQ((*released)[1], c.releasedKind);
            EXPECT_EQ((*released)[3], 32);
        }
        if (c.breaks) {
            EXPECT_EQ(MinPlayerY(r, hit + 1, 60), 128 - 80); // nothing left to strike
            EXPECT_EQ(r.All("effect").size(), 0u);
        } else {
            EXPECT_EQ(MinPlayerY(r, hit + 1, 60), 88);
            const auto effects = r.All("effect");
            ASSERT_FALSE(effects.empty());
            EXPECT_EQ(effects.back().Text("file"), bump); // an opened box gives nothing
            EXPECT_GT(effects.back().Flip(), hit);
        }
    }
}

TEST(Player, AStompBouncesOnlyWithUpHeld) {
    // A duck boxed in by walls; the player drops onto it from above.
    const std::vector<std::string> rows = {"AAAAAYAAAA", "AAAAAAAAAA", "AAAAAAAAAA", "AAAABNBAAA",
                                           "BBBBBBBBBB"};
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up ? "Up held" : "Up not held");
        GameDir dir;
        dir.Level(1, rows);
        // Up while falling starts no jump: OnGround is 0.
        const RunResult r = RunPlimbo(dir, NewGameThen(up ? "5 Up\n" : ""), 20);
        const TraceEvent stomp = r.FrameAt(10);
        EXPECT_EQ(stomp["PlayerY"], 72);
        EXPECT_EQ(stomp["JumpLeft"], 15);
        EXPECT_EQ(stomp["Blink"], 10);
        ASSERT_TRUE(stomp.Actor(0).has_value());
        EXPECT_EQ((*stomp.Actor(0))[1], 1); // now a shell
        const TraceEvent next = r.FrameAt(11);
        EXPECT_EQ(next["JumpLeft"], up ? 14 : 0);
        EXPECT_EQ(next["PlayerY"], up ? 64 : 80);
    }
}

TEST(Player, SideProbesCollectCoinsWhileThePlayerStandsStill) {
    GameDir dir;
    dir.Level(1, {"AAAAAAAA", "IYIAAAAA", "BBBBBBBB"});
    const RunResult r = RunPlimbo(dir, NewGameThen("3 Right\n5 -\n"), 8);
    // Column 0 is reached by the left probe in the first frame, no key down.
    EXPECT_EQ(r.FrameAt(2)["Coins"], 1);
    EXPECT_EQ(r.FrameAt(2)["PlayerX"], 32);
    EXPECT_EQ(r.FrameAt(4)["PlayerX"], 48);
    EXPECT_EQ(r.FrameAt(4)["Coins"], 1);
    // Standing at x 48 the right probe reaches column 2.
    EXPECT_EQ(r.FrameAt(5)["Coins"], 2);
    EXPECT_EQ(r.FrameAt(5)["PlayerX"], 48);
    EXPECT_EQ(EffectFiles(r, 2), std::vector<std::string>{"jingle.wav"});
    EXPECT_EQ(EffectFiles(r, 5), std::vector<std::string>{"jingle.wav"});
    EXPECT_EQ(r.All("effect").size(), 2u);
}

TEST(Player, ACheckpointIsTheRestartPlaceUnlessInColumnOrRowZero) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int checkX, checkY, restartX, restartY;
    };
    const Case cases[] = {
        {"column 3", {"AAAAAAAAAAAA", "AYAVAAAAA0AA", "BBBBBBBBBBBB"}, 3, 1, 96, 32},
        {"column 0", {"AAAAAAAAAAAA", "VYAAAAAAA0AA", "BBBBBBBBBBBB"}, 0, 1, 32, 32},
        {"row 0", {"AYAVAAAAA0AA", "BBBBBBBBBBBB"}, 3, 0, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        dir.Level(1, c.rows);
        const RunResult r = RunPlimbo(dir, NewGameThen("2 Right\n"), 120);
        const auto levels = r.All("level");
        ASSERT_GE(levels.size(), 2u);
        const TraceEvent after = r.FrameAt(levels[1].Flip() + 1);
        EXPECT_EQ(after["CheckX"], c.checkX);
        EXPECT_EQ(after["CheckY"], c.checkY);
        EXPECT_EQ(after["Lives"], 4);
        // The dying frame logs after the restart's picture; its walk counted as blocked.
        EXPECT_EQ(after["PlayerX"], c.restartX);
        EXPECT_EQ(after["PlayerY"], c.restartY);
    }
}

TEST(Player, HazardsKillOnTheFirstTouchingProbeAndLavaLetsThePlayerSink) {
    struct Case {
        char code;
        int lastY; // the last PlayerY logged before the death
    };
    // The hazard lies in row 3 (y 96); the player falls onto it from row 0.
    for (const Case& c : {Case{'0', 64}, Case{'2', 64}, Case{'1', 88}}) {
        SCOPED_TRACE(std::string("hazard ") + c.code);
        GameDir dir;
        std::string hazardRow = "BBBB";
        hazardRow[1] = c.code;
        dir.Level(1, {"AYAA", "AAAA", "AAAA", hazardRow, "BBBB"});
        const RunResult r = RunPlimbo(dir, NewGameThen(""), 200);
        const auto levels = r.All("level");
        ASSERT_GE(levels.size(), 2u);
        long long lastY = -1;
        for (const TraceEvent& f : r.Frames()) {
            if (f.Flip() < levels[1].Flip()) {
                lastY = f["PlayerY"];
            }
        }
        EXPECT_EQ(lastY, c.lastY);
        const TraceEvent after = r.FrameAt(levels[1].Flip() + 1);
        EXPECT_EQ(after["Lives"], 4);
        EXPECT_EQ(after["Health"], 1);
        // The death fall drew frames between the last frame and the restart.
        EXPECT_GT(levels[1].Flip(), r.Frames().front().Flip() + c.lastY / 8);
    }
}

TEST(Player, APitCostsALifeWithoutAnimationAndTheFifthEndsTheGame) {
    GameDir dir;
    dir.Level(1, {"AYA", "AAA", "AAA"});
    const RunResult r = RunPlimbo(dir, NewGameThen(""), 400);
    const auto levels = r.All("level");
    ASSERT_EQ(levels.size(), 6u); // the new game and five pits
    // y 96 lies below the last row (2): the pit restarts the level in that frame.
    const TraceEvent pit = r.FrameAt(levels[1].Flip() + 1);
    EXPECT_EQ(pit["Lives"], 4);
    EXPECT_EQ(pit["PlayerY"], 0);
    EXPECT_EQ(r.FrameAt(levels[1].Flip() - 1)["PlayerY"], 88);
    EXPECT_EQ(levels[2].Flip() - levels[1].Flip(), levels[1].Flip() - levels[0].Flip());
    // Lives reaches 0 in a pit; the next frame draws, then returns to the menu.
    const TraceEvent last = r.Frames().back();
    EXPECT_EQ(last["Lives"], 0);
    const auto menus = r.All("menu");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1]["NoGame"], -1);
    EXPECT_EQ(menus[1].Flip(), last.Flip() + 1);
    EXPECT_EQ(r.All("music").size(), 2u); // only the new game's open and play
}

TEST(Player, AHundredCoinsBecomeALifeInTheNextFrame) {
    GameDir dir;
    const std::string coins(100, 'I');
    dir.Level(1, {std::string(105, 'A'), "AY" + coins + "AAB", std::string(105, 'B')});
    const RunResult r = RunPlimbo(dir, NewGameThen("2 Right\n"), 500);
    const auto frames = r.Frames();
    bool seen = false;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        if (frames[i]["Coins"] == 100) {
            seen = true;
            EXPECT_EQ(frames[i]["Lives"], 5);
            EXPECT_EQ(frames[i + 1]["Coins"], 0);
            EXPECT_EQ(frames[i + 1]["Lives"], 6);
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(r.All("effect").size(), 100u);
}

} // namespace
} // namespace plimbo::test
