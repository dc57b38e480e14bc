// Everything the game remembers while it runs: the level in play, the player, the camera,
// the counters, the flags steering menu and sound, and the table of 1000 actors.
#pragma once

#include "level/Grid.h"
#include "base/Int16.h"

#include <array>

namespace plimbo {

inline constexpr int kActorSlots = 1000;

// One slot of the actor table; six 16-bit fields in this order.
struct ActorRec {
    Int16 Alive; // -1 a live actor, 0 a free slot
    Int16 X;
    Int16 Y;
    Int16 State;
    Int16 Kind; // ActorKind
    Int16 Timer;
};

// The world variables. Every field starts at 0, as when the program starts; RunGame then sets
// SoundOn and NoGame to -1. Each is as wide as the game's arithmetic on it (Int32 where
// 32-bit), so a sum that leaves the width is failure 6; the fields keep the names the trace
// writes (docs/architecture.md, docs/conventions.md).
struct World {
    Int16 LevelNo;
    Int16 Lives;
    Int16 MaxHealth;
    Int16 Health;
    Int16 Coins;
    Int16 PlayerX;
    Int16 PlayerY;
    Int16 CheckX;
    Int16 CheckY;
    Int32 CamX;
    Int32 CamY;
    Int16 OnGround;
    Int16 JumpLeft;
    Int16 Blink;
    Int16 FacingLeft;
    Int16 AnimFrame;
    Int16 Fps;
    Int32 MusicSeconds;
    Int16 SoundOn;
    Int16 NoGame;
    Int16 ResumeRequested;

    Grid Cells; // GridSize(0) = W, GridSize(1) = H

    std::array<ActorRec, kActorSlots> Actors{};

    // RunGame's own counters, kept for the whole run and never reset.
    Int16 FrameCounter;
    Int16 RememberedSecond;
};

} // namespace plimbo
