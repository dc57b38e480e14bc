// The running game as one object: the platform, the world, the screen-and-menu state and the
// trace. Every game procedure takes it by reference.
#pragma once

#include "game/ProgramOutcome.h"
#include "game/Trace.h"
#include "game/VbScreen.h"
#include "game/World.h"
#include "game/platform/Platform.h"

#include <cstdint>

namespace plimbo {

struct Game {
    explicit Game(Platform& p) : platform(p) {}

    Platform& platform;
    World world;
    VbScreen screen;
    Trace trace;
    // Pictures made visible so far (every Flip counts one).
    std::int64_t flips = 0;
    // The level a new game starts at (--level N); 1 unless asked otherwise.
    Int16 firstLevel = 1;
    // Level starts so far. A caller compares it before and after a call to learn whether the
    // call restarted the level (HurtPlayer, PoisonPlayer inside an actor update).
    std::uint64_t levelStarts = 0;
};

// Thrown by the finish cell when no file exists for the next level: the game is won. Caught
// by RunGame's frame loop, which goes back to the menu as after a game over.
struct GameWon {};

} // namespace plimbo
