// The world's rules in process: level start conversions, the actor table, health and lives.
#include "tests/game/WorldFixture.h"

namespace plimbo::test {
namespace {

using World = WorldTest;

TEST_F(World, StartLevelConvertsSpawnersAndTheLastStartCellCounts) {
    Load({
        "AYAAAAAA",
        "ANOP3AYA",
        "BBBBBBBB",
    });
    EXPECT_EQ(W().PlayerX, 192); // the later "Y" in reading order
    EXPECT_EQ(W().PlayerY, 32);
    for (int c = 0; c < 8; ++c) {
        EXPECT_NE(Cell(c, 0), 'Y');
    }
    EXPECT_EQ(std::string({Cell(1, 1), Cell(2, 1), Cell(3, 1), Cell(4, 1), Cell(6, 1)}), "AAA1A");
    // "O" brings a walking mushroom, "P" a metal duck; "3" a lava jumper on lava.
    const int kinds[] = {0, 2, 3, 7};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(A(slot).Alive, kTrue);
        EXPECT_EQ(A(slot).Kind, kinds[slot]);
        EXPECT_EQ(A(slot).X, 32 * (slot + 1));
        EXPECT_EQ(A(slot).Y, 32);
        EXPECT_EQ(A(slot).State, 0);
    }
    EXPECT_EQ(A(4).Alive, kFalse);
    EXPECT_EQ(W().CamX, 0);
    EXPECT_EQ(W().OnGround, kTrue);
}

TEST_F(World, ALevelWithoutStartKeepsThePlayerWhereItWas) {
    Load({"AAAA", "BBBB"});
    EXPECT_EQ(W().PlayerX, 0);
    W().PlayerX = 72;
    W().PlayerY = 8;
    StartLevel(G(), 1);
    EXPECT_EQ(W().PlayerX, 72);
    EXPECT_EQ(W().PlayerY, 8);
}

TEST_F(World, SlotsAreReusedFirstFreeFirstAndKeepTheirTimer) {
    Load({"AAAA", "BBBB"});
    SpawnActor(G(), 10, 20, 7);
    SpawnActor(G(), 30, 40, 0);
    A(0).Timer = 33;
    A(0).State = 2;
    A(0).Alive = kFalse;
    SpawnActor(G(), 50, 60, 2);
    EXPECT_EQ(A(0).Kind, 2);
    EXPECT_EQ(A(0).X, 50);
    EXPECT_EQ(A(0).State, 0);
    EXPECT_EQ(A(0).Timer, 33);
    ClearActors(G());
    for (int i = 0; i < kActorSlots; ++i) {
        ASSERT_EQ(A(i).Alive, kFalse);
    }
    EXPECT_EQ(A(1).X, 30); // only Alive is cleared
    for (int i = 0; i < kActorSlots; ++i) {
        SpawnActor(G(), i, 0, 0);
    }
    EXPECT_EQ(A(999).X, 999);
    // A full table costs the actor in slot 0.
    SpawnActor(G(), 5000, 0, 9);
    EXPECT_EQ(A(0).X, 5000);
    EXPECT_EQ(A(0).Kind, 9);
    EXPECT_EQ(A(1).X, 1);
}

TEST_F(World, HealthAndHeartSlotRules) {
    Load({"AYAA", "BBBB"});
    struct Case {
        const char* what;
        void (*rule)(Game&);
        int maxHealth, health;
        int maxAfter, healthAfter;
    };
    const Case cases[] = {
        {"healing when full", HealPlayer, 3, 3, 3, 3},
        {"healing", HealPlayer, 3, 2, 3, 3},
        {"a heart slot when there are six", AddHeartSlot, 6, 3, 6, 3},
        {"a heart slot, empty", AddHeartSlot, 4, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W().MaxHealth = c.maxHealth;
        W().Health = c.health;
        c.rule(G());
        EXPECT_EQ(W().MaxHealth, c.maxAfter);
        EXPECT_EQ(W().Health, c.healthAfter);
    }

    // Poison at the last point restarts the level without costing a life.
    const auto starts = G().levelStarts;
    W().Health = 1;
    W().PlayerX = 64;
    EXPECT_EQ(PoisonPlayer(G()), ProbeResult::Restarted);
    EXPECT_EQ(W().Health, 1);
    EXPECT_EQ(W().Lives, 5);
    EXPECT_EQ(W().PlayerX, 32);
    EXPECT_EQ(G().levelStarts, starts + 1);
}

TEST_F(World, HurtTakesHealthOnlyWithoutProtectionAndRenewsIt) {
    Load({"AYAA", "BBBB"});
    W().Health = 2;
    W().Blink = 7;
    EXPECT_EQ(HurtPlayer(G()), ProbeResult::Free);
    EXPECT_EQ(W().Health, 2);
    EXPECT_EQ(W().Blink, 50);
    W().Blink = 0;
    EXPECT_EQ(HurtPlayer(G()), ProbeResult::Free);
    EXPECT_EQ(W().Health, 1);
    EXPECT_EQ(W().Blink, 50);
    // At the last point: a life, the fall, a restart, health back to 1.
    W().Blink = 0;
    W().PlayerX = 96;
    const auto flips = G().flips;
    EXPECT_EQ(HurtPlayer(G()), ProbeResult::Restarted);
    EXPECT_EQ(W().Lives, 4);
    EXPECT_EQ(W().Health, 1);
    EXPECT_EQ(W().PlayerX, 32);
    EXPECT_EQ(W().PlayerY, 0);
    // From y 0: 7 frames rising, 1 halting, 8 speeding up to 8 px, 60 at 8 px past y 480,
    // then the restart's own picture.
    EXPECT_EQ(G().flips - flips, 7 + 1 + 8 + 60 + 1);
}

TEST_F(World, DeathFallBelowTheWindowDrawsNothingButTakesALife) {
    Load({"AYAA", "BBBB"});
    W().PlayerY = 481;
    const auto flips = G().flips;
    DeathFall(G());
    EXPECT_EQ(G().flips, flips);
    EXPECT_EQ(W().Lives, 4);
    EXPECT_EQ(W().PlayerY, 481);
}

TEST_F(World, OnlyActorsNearTheViewAreUpdated) {
    // Two ducks in mid-air, just inside and just outside the right end of the update window.
    Load({std::string(50, 'A'), "AY" + std::string(48, 'A'), std::string(50, 'A'),
          std::string(50, 'B')});
    Place(0, ActorKind::Duck, 1312, 0);
    Place(1, ActorKind::Duck, 1320, 0);
    EXPECT_EQ(PlayFrame(G()), FrameOutcome::Continue);
    EXPECT_EQ(A(0).Y, 8);
    EXPECT_EQ(A(1).Y, 0);
}

} // namespace
} // namespace plimbo::test
