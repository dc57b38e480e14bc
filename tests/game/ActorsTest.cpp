// Actor updates in process: stomps and side contact, shells, the lava jumper, turning at
// walls, ledges and other actors, pick-ups and leaving the grid.
#include "tests/game/WorldFixture.h"

#include <algorithm>

namespace plimbo::test {
namespace {

using Actors = WorldTest;

// Walkers stand in row 2 (y 64) on the floor of row 3; the player waits far to the right.
const std::vector<std::string> kField = {
    "AAAAAAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAAAAYA",
    "BBBBBBBBBBBBBBBBBBBB",
};

TEST_F(Actors, FromAboveMeansAtLeastEightPixelsHigher) {
    struct Case {
        ActorKind kind;
        int playerDy;
        bool alive;
        int kind_after, health, blink, jumpLeft;
    };
    const Case cases[] = {
        {ActorKind::Duck, -8, true, 1, 2, 10, 15},
        {ActorKind::Duck, -7, true, 0, 1, 50, 0},
        {ActorKind::MetalDuck, -8, true, 4, 2, 10, 15},
        {ActorKind::MetalDuck, -7, true, 3, 1, 50, 0},
        {ActorKind::WalkingMushroom, -8, false, 2, 2, 0, 0},
        {ActorKind::WalkingMushroom, -7, true, 2, 1, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " dy " << c.playerDy);
        Load(kField);
        W().Health = 2;
        // The walker steps left to x 152 first; the player stands exactly there.
        Place(0, c.kind, 160, 64);
        W().PlayerX = 152;
        W().PlayerY = 64 + c.playerDy;
        EXPECT_EQ(Update(0), ProbeResult::Free);
        EXPECT_EQ(A(0).Alive.IsTrue(), c.alive);
        EXPECT_EQ(A(0).Kind, c.kind_after);
        EXPECT_EQ(W().Health, c.health);
        EXPECT_EQ(W().Blink, c.blink);
        EXPECT_EQ(W().JumpLeft, c.jumpLeft);
        if (c.playerDy == -8 && c.alive) {
            EXPECT_EQ(W().OnGround, kFalse);
            // A shell level with the player stays at rest.
            EXPECT_EQ(A(0).State, 0);
            EXPECT_EQ(A(0).X, 152);
        }
    }
}

TEST_F(Actors, AStompedDuckGoesStraightOnAsAShell) {
    struct Case {
        const char* what;
        int facing, x, playerX;
        int shellX, blink;
    };
    const Case cases[] = {
        // The new shell is kicked away to the left.
        {"facing left, stomped from the right", 0, 160, 160, 152 - 16, 10},
        // It becomes a shell sliding left that touches the player: only protection.
        {"facing right", 1, 400, 408, 408 - 16, 50},
    };
    Load(kField);
    W().Health = 2;
    for (int slot = 0; slot < 2; ++slot) {
        const Case& c = cases[slot];
        SCOPED_TRACE(c.what);
        Place(slot, ActorKind::Duck, c.x, 64, c.facing);
        W().PlayerX = c.playerX;
        W().PlayerY = 56;
        Step(slot);
        EXPECT_EQ(A(slot).Kind, 1);
        EXPECT_EQ(A(slot).State, 1);
        EXPECT_EQ(A(slot).X, c.shellX);
        EXPECT_EQ(W().Health, 2);
        EXPECT_EQ(W().Blink, c.blink);
    }
}

TEST_F(Actors, ShellsAreKickedSlideAndBounce) {
    Load({
        "AAAAAAAAAAAAAAAAAAAA",
        "AAAAAAAAAAAAAAAAAAAA",
        "AABABAAAAAAAAAAAAAYA",
        "BBBBBBBBBBBBBBBBBBBB",
    });
    W().Health = 2;
    // Kicked from the left it slides right, 16 px an update.
    Place(0, ActorKind::Shell, 320, 64, 0);
    W().PlayerX = 310;
    W().PlayerY = 64;
    Step(0);
    EXPECT_EQ(A(0).State, 2);
    EXPECT_EQ(A(0).X, 336);
    Step(0);
    EXPECT_EQ(A(0).X, 352);
    // A moving shell hurts from every side.
    W().PlayerX = 352;
    W().PlayerY = 40;
    Step(0);
    EXPECT_EQ(W().Health, 1);
    EXPECT_EQ(W().Blink, 50);

    // Touched with PlayerX equal to X, a resting shell stays.
    Place(1, ActorKind::MetalShell, 448, 64, 0);
    W().PlayerX = 448;
    W().PlayerY = 64;
    W().Blink = 0;
    Step(1);
    EXPECT_EQ(A(1).State, 0);
    EXPECT_EQ(A(1).X, 448);
    W().PlayerX = 600;

    // Blocked on the left (wall in column 2) it bounces and steps right in the same update.
    Place(2, ActorKind::Shell, 96, 64, 1);
    Step(2);
    EXPECT_EQ(A(2).State, 2);
    EXPECT_EQ(A(2).X, 112);
    // Between the walls of columns 2 and 4 it cannot move at all and ends sliding left.
    Place(3, ActorKind::Shell, 104, 64, 1);
    Step(3);
    EXPECT_EQ(A(3).State, 1);
    EXPECT_EQ(A(3).X, 104);
}

struct JumperStep {
    int y, state, timer;
};

class Jumper : public WorldTest {
protected:
    // A jumper in its lava cell at row 8 (y 256), open sky above unless `blockRow` >= 0.
    void LoadJumper(int blockRow) {
        std::vector<std::string> rows(10, "AAAAAAAAAY");
        rows[8] = "AAAAA3AAAA";
        rows[9] = "BBBBBBBBBB";
        rows[0] = "AAAAAAAAAA";
        if (blockRow >= 0) {
            rows[static_cast<std::size_t>(blockRow)][5] = 'B';
        }
        Load(rows);
        W().PlayerX = 288;
        W().PlayerY = 0;
    }
    // The jumper of slot 0 after each of `updates` updates.
    std::vector<JumperStep> Run(int updates) {
        std::vector<JumperStep> steps;
        for (int i = 0; i < updates; ++i) {
            Step(0);
            steps.push_back({A(0).Y.Value(), A(0).State.Value(), A(0).Timer.Value()});
        }
        return steps;
    }
    std::vector<JumperStep> Cycle() { return Run(80); }
};

TEST_F(Jumper, AnUnblockedCycleLastsEightyUpdates) {
    LoadJumper(-1);
    ASSERT_EQ(A(0).Kind, 7);
    const auto steps = Cycle();
    for (int k = 1; k <= 80; ++k) {
        const JumperStep& s = steps[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE(k);
        if (k < 40) {
            EXPECT_EQ(s.state, 0);
            EXPECT_EQ(s.timer, k);
            EXPECT_EQ(s.y, 256);
        } else if (k < 60) {
            EXPECT_EQ(s.state, 1);
            EXPECT_EQ(s.timer, k - 40);
            EXPECT_EQ(s.y, 256 - 8 * (k - 39));
        } else if (k == 60) {
            EXPECT_EQ(s.state, 2);
            EXPECT_EQ(s.timer, 20);
            EXPECT_EQ(s.y, 256 - 168);
        } else if (k < 80) {
            EXPECT_EQ(s.state, 2);
            EXPECT_EQ(s.timer, k - 40);
            EXPECT_EQ(s.y, 88 + 8 * (k - 60));
        } else {
            EXPECT_EQ(s.state, 0);
            EXPECT_EQ(s.timer, 0);
            EXPECT_EQ(s.y, 256);
        }
    }
}

TEST_F(Jumper, ABlockedRiseStillFallsTheWholeWay) {
    LoadJumper(6); // the head enters row 6 after five rises
    const auto steps = Cycle();
    int highest = 1 << 20;
    for (const JumperStep& s : steps) {
        highest = std::min(highest, s.y);
    }
    EXPECT_EQ(highest, 256 - 40);
    EXPECT_EQ(steps.back().state, 0);
    EXPECT_EQ(steps.back().y, 256 - 40 + 168);
}

TEST_F(Jumper, TheFirstRiseCountsOnFromTheSlotsTimer) {
    LoadJumper(-1);
    A(0).Timer = 30;
    StartLevel(G(), 1);
    ASSERT_EQ(A(0).Timer, 30);
    const auto steps = Run(10);
    EXPECT_EQ(steps[8].state, 0);
    EXPECT_EQ(steps[9].state, 1);
}

TEST_F(Jumper, TouchingEvenAHiddenJumperKills) {
    LoadJumper(-1);
    W().PlayerX = 160;
    W().PlayerY = 240;
    EXPECT_EQ(Update(0), ProbeResult::Restarted);
    EXPECT_EQ(W().Lives, 4);
    EXPECT_EQ(W().PlayerX, 288); // back on the start cell
}

TEST_F(Actors, WalkersTurnAtWallsAndEnemiesAtLedges) {
    {
        SCOPED_TRACE("walls in columns 1 and 8");
        Load({"AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAA", "ABAAAAAABAAAAAAAAAYA",
              "BBBBBBBBBBBBBBBBBBBB"});
        Place(0, ActorKind::Duck, 128, 64);
        int lo = 1 << 20, hi = -1;
        for (int i = 0; i < 100; ++i) {
            Step(0);
            lo = std::min<int>(lo, A(0).X.Value());
            hi = std::max<int>(hi, A(0).X.Value());
        }
        EXPECT_EQ(lo, 32 + 40);  // 8 px short of the wall
        EXPECT_EQ(hi, 256 - 24); // overlapping it by 8 px
    }
    {
        SCOPED_TRACE("platform of columns 3 to 7");
        const std::vector<std::string> platform = {"AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAA",
                                                   "AAAAAAAAAAAAAAAAAAYA", "AAABBBBBAAAAAAAAAAAB"};
        Load(platform);
        Place(0, ActorKind::Duck, 160, 64);
        int lo = 1 << 20, hi = -1;
        for (int i = 0; i < 100; ++i) {
            Step(0);
            ASSERT_EQ(A(0).Y, 64);
            lo = std::min<int>(lo, A(0).X.Value());
            hi = std::max<int>(hi, A(0).X.Value());
        }
        EXPECT_EQ(lo, 96);
        EXPECT_EQ(hi, 224);
        // Pick-ups walk off ledges.
        Load(platform);
        Place(0, ActorKind::LifeMushroom, 160, 64);
        for (int i = 0; i < 20; ++i) {
            Step(0);
        }
        EXPECT_GT(A(0).Y, 64);
    }
    {
        SCOPED_TRACE("one-cell platform");
        Load({"AAAAAAAAAA", "AAAAAAAAAA", "AAAAAAAAYA", "AAAAABAAAB"});
        Place(0, ActorKind::WalkingMushroom, 160, 64, 1);
        Step(0);
        EXPECT_EQ(A(0).State, 0);
    }
}

TEST_F(Actors, WalkersTurnOnOtherKindsInTheFirstHundredAndOneSlots) {
    struct Case {
        const char* name;
        int slot;                // the updated walker, a duck moving left
        std::vector<int> others; // slots of overlapping actors
        ActorKind otherKind;
        int state; // its State after the update
    };
    const Case cases[] = {
        {"another kind turns it", 0, {1}, ActorKind::WalkingMushroom, 1},
        {"the same kind passes", 0, {1}, ActorKind::Duck, 0},
        {"two others cancel out", 0, {1, 2}, ActorKind::WalkingMushroom, 0},
        {"slot 101 turns nobody", 0, {101}, ActorKind::WalkingMushroom, 0},
        {"slot 101 turns on slot 100", 101, {100}, ActorKind::WalkingMushroom, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kField);
        // The others wait where the walker is after its step left.
        for (int o : c.others) {
            Place(o, c.otherKind, 152, 64);
        }
        Place(c.slot, ActorKind::Duck, 160, 64, 0);
        Step(c.slot);
        EXPECT_EQ(A(c.slot).X, 152);
        EXPECT_EQ(A(c.slot).State, c.state);
    }
}

// The overlap sums are made on the turning actor's own position, once another actor is
// compared with it, and only as far as the comparisons before them hold.
TEST_F(Actors, TurningFailsOnlyWhereItsSumsLeaveSixteenBits) {
    struct Case {
        const char* name;
        int shellX;
        ActorKind otherKind;
        int otherX;
        bool fails;
    };
    const Case cases[] = {
        {"far left: X - 32 leaves 16 bits", -32750, ActorKind::Duck, 160, true},
        {"far left, the same kind is never compared", -32750, ActorKind::Shell, 160, false},
        {"far right, the other to its left: no sum follows", 32750, ActorKind::Duck, 160, false},
        {"far right, the other beside it: X + 32 leaves 16 bits", 32750, ActorKind::Duck, 32760,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kField);
        Place(1, c.otherKind, c.otherX, 64);
        Place(0, ActorKind::Shell, c.shellX, 64);
        if (c.fails) {
            EXPECT_THROW(Step(0), RuntimeFailure);
        } else {
            EXPECT_NO_THROW(Step(0));
        }
    }
}

TEST_F(Actors, ShellsAndPickUpsOnOtherActors) {
    struct Case {
        const char* name;
        ActorKind kind;
        int state, stateAfter;
    };
    const Case cases[] = {
        {"a resting shell starts sliding left", ActorKind::Shell, 0, 1},
        {"a shell sliding left comes to rest", ActorKind::Shell, 1, 0},
        {"a shell sliding right goes on", ActorKind::MetalShell, 2, 2},
        {"a grow mushroom never turns", ActorKind::GrowMushroom, 0, 0},
        {"a heart mushroom turns", ActorKind::HeartMushroom, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kField);
        Place(5, ActorKind::Duck, 320, 64, 0);
        Place(0, c.kind, 320, 64, c.state);
        Step(0);
        EXPECT_EQ(A(0).State, c.stateAfter);
    }
}

TEST_F(Actors, PickUpsTakeEffectFromEverySide) {
    struct Case {
        ActorKind kind;
        int dy;
        int health, maxHealth, lives; // before
        int healthAfter, maxAfter, livesAfter;
        ProbeResult result;
    };
    const Case cases[] = {
        {ActorKind::GrowMushroom, 0, 1, 3, 5, 2, 3, 5, ProbeResult::Free},
        {ActorKind::GrowMushroom, -8, 3, 3, 5, 3, 3, 5, ProbeResult::Free},
        {ActorKind::PoisonMushroom, 0, 2, 3, 5, 1, 3, 5, ProbeResult::Free},
        {ActorKind::PoisonMushroom, -8, 1, 3, 5, 1, 3, 5, ProbeResult::Restarted},
        {ActorKind::LifeMushroom, 0, 1, 3, 5, 1, 3, 6, ProbeResult::Free},
        {ActorKind::HeartMushroom, -8, 1, 3, 5, 1, 4, 5, ProbeResult::Free},
        {ActorKind::HeartMushroom, 0, 1, 6, 5, 1, 6, 5, ProbeResult::Free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " dy " << c.dy);
        Load(kField);
        W().Health = c.health;
        W().MaxHealth = c.maxHealth;
        W().Lives = c.lives;
        Place(0, c.kind, 160, 64);
        W().PlayerX = 150;
        W().PlayerY = 64 + c.dy;
        EXPECT_EQ(Update(0), c.result);
        EXPECT_EQ(W().Health, c.healthAfter);
        EXPECT_EQ(W().MaxHealth, c.maxAfter);
        EXPECT_EQ(W().Lives, c.livesAfter);
        EXPECT_EQ(A(0).Alive, kFalse);
        if (c.result == ProbeResult::Restarted) {
            EXPECT_EQ(W().PlayerX, 576); // the level started again
        }
    }
}

TEST_F(Actors, WalkersAndShellsLeaveTheGrid) {
    Load(kField);
    Place(0, ActorKind::Duck, 16, 64); // rounded column 0
    Place(1, ActorKind::Duck, 24, 64); // rounded column 1
    Place(2, ActorKind::Shell, 16, 64, 2);
    Place(3, ActorKind::Duck, 320, 96); // rounded row 3 is the last row
    Step(0);
    Step(1);
    Step(2);
    Step(3);
    EXPECT_EQ(A(0).Alive, kFalse);
    EXPECT_EQ(A(1).Alive, kTrue);
    EXPECT_EQ(A(2).Alive, kFalse);
    EXPECT_EQ(A(2).X, 16); // freed before it moved
    EXPECT_EQ(A(3).Alive, kFalse);
}

} // namespace
} // namespace plimbo::test
