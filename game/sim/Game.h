// The running game as one object: the platform, the world, the screen-and-menu state and the
// trace. Every game procedure takes it by reference.
#pragma once

#include "game/sim/ProgramOutcome.h"
#include "game/sim/Trace.h"
#include "game/sim/Screen.h"
#include "game/sim/World.h"
#include "game/sim/Platform.h"

#include <cstdint>

namespace plimbo {

struct Game {
    explicit Game(Platform& p) : platform(p) { p.FollowFlips(&flips); }
    // The platform follows this object's flip count: it stays where it was made.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    World world;
    Screen screen;
    Trace trace;
    // Pictures made visible so far (every Flip counts one): the one count of them, which the
    // trace, the key script, the virtual clock and the shots all follow.
    std::int64_t flips = 0;
    // The level a new game starts at (--level N); 1 unless asked otherwise.
    Int16 firstLevel = 1;
    // Level starts so far. LevelWatch compares it before and after a probe to learn whether a
    // touched cell restarted the level; the search and the proofs copy it with the world.
    std::uint64_t levelStarts = 0;
    // --play: the one level file played in place of the game folder's LevelN.dat; finishing
    // it wins the game. Empty for the folder's levels.
    std::string playFile;
    // The first game starts at once, without the menu, as a --play file's does (the browser
    // page's level list). Later games go through the menu as ever.
    bool playAtOnce = false;
    // --start: the cell a new game puts the player on, as a reached checkpoint does (so a
    // restart returns there). 0, 0 for the level's own start cell.
    Int16 startCol = 0;
    Int16 startRow = 0;
    // Off in the level search: frames still move the camera and count their flips but paint
    // nothing, since no picture steers the game.
    bool drawPictures = true;
    // Every live actor's slot lies below this: the actor pass looks no further. The game only
    // raises it (a spawn past it); the level search, which knows where its states' actors
    // end, lowers it before each frame it plays.
    int liveActorEnd = kActorSlots;
};

// Thrown by the finish cell when no file exists for the next level: the game is won. Caught
// by RunGame's frame loop, which goes back to the menu as after a game over.
struct GameWon {};

} // namespace plimbo
