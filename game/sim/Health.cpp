// Health, heart slots, damage and the death fall.
#include "game/sim/Plimbo.h"
#include "game/sim/render/Display.h"

namespace plimbo {
namespace {

constexpr Int16 kMostHeartSlots = 6;
constexpr Int16 kHurtProtectionFrames = 50;
// The death fall starts rising at 7 px a frame and falls at most 8 px a frame.
constexpr Int16 kFallStartSpeed = -8;
constexpr Int16 kFallTopSpeed = 8;

} // namespace

void HealPlayer(Game& g) {
    World& w = g.world;
    w.Health = w.Health + 1;
    if (w.Health == w.MaxHealth + 1) {
        w.Health = w.MaxHealth;
    }
}

ProbeResult PoisonPlayer(Game& g) {
    World& w = g.world;
    w.Health = w.Health - 1;
    if (w.Health == 0) {
        w.Health = 1;
        StartLevel(g, w.LevelNo);
        return ProbeResult::Restarted;
    }
    return ProbeResult::Free;
}

void AddHeartSlot(Game& g) {
    World& w = g.world;
    if (w.MaxHealth != kMostHeartSlots) {
        w.MaxHealth = w.MaxHealth + 1;
    }
}

ProbeResult HurtPlayer(Game& g) {
    World& w = g.world;
    if (w.Blink == 0) {
        w.Health = w.Health - 1;
    }
    w.Blink = kHurtProtectionFrames;
    if (w.Health == 0) {
        g.platform.Yield();
        w.Health = 1;
        DeathFall(g);
        StartLevel(g, w.LevelNo);
        return ProbeResult::Restarted;
    }
    return ProbeResult::Free;
}

void DeathFall(Game& g) {
    World& w = g.world;
    w.Lives = w.Lives - 1;
    Int16 v = kFallStartSpeed;
    while (w.PlayerY <= Int16(kViewHeight)) {
        DrawFrame(g);
        if (v != kFallTopSpeed) {
            v = v + 1;
        }
        w.PlayerY = w.PlayerY + v;
        g.platform.Yield();
        if (g.screen.Speed != 0) {
            g.platform.Sleep(g.screen.Speed.Value());
        }
    }
}

} // namespace plimbo
