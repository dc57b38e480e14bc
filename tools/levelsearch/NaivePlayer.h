// A first-time player without any plan: holds Right and jumps (holding Up for the whole
// jump) whenever a wall stops the walk. Counts the places of a level where that goes wrong.
#pragma once

#include "prove/search/SearchGames.h"

#include <cstdint>
#include <vector>

namespace plimbo {

struct NaiveOutcome {
    int deaths = 0; // places where the naive player lost a life
    int stuck = 0;  // places where it got no further right for a long time
    std::int64_t frames = 0;
};

// Plays from `start` (right after the level's StartLevel) to the finish. Where the naive
// player dies or gets stuck, it is counted and the player is helped past the place: play goes
// on from the first state of the proven route `proof` (ReplayRoute's states) that stands on the
// ground two cells further right.
NaiveOutcome PlayNaively(SearchGames& games, const PlayState& start,
                         const std::vector<PlayState>& proof, std::int64_t stallFrames = 600);

} // namespace plimbo
