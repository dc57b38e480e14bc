// A beam search over the keys of each play frame: it plays the real game frame by frame from
// copies of the world and keeps the states that got furthest right without a restart.
#pragma once

#include "game/Game.h"
#include "tools/levelsearch/SearchPlatform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plimbo {

struct SearchOptions {
    int beamWidth = 160;   // states kept after every frame
    int perColumn = 8;     // most of them with the player in one grid column, so that states
                           // which wait (for a jumper, a walker) survive beside faster ones
    int maxFrames = 9000;  // frames tried before giving up
    int stallFrames = 900; // give up when the furthest x has not grown for this many frames
};

// The keys held in one play frame and the flip at which that frame reads them.
struct FrameKeys {
    std::int64_t pollFlip = 0;
    unsigned keys = 0;
};

struct LevelRun {
    bool finished = false; // the finish was touched with no life lost and no restart
    bool won = false;      // ... and it was the last level
    std::vector<FrameKeys> frames;
    std::int64_t endFlip = 0; // flips completed after the finishing frame
    int furthestX = 0;        // on failure: the largest PlayerX any state reached
    std::string why;          // on failure: why the search gave up
};

// Searches keys that finish the level in play, starting from the state `g` holds (right
// after a StartLevel, or after the frame that finished the level before). A restart, a lost
// life, a failure or a return to the menu ends a branch. On success `g` holds the state right
// after the finishing frame, so a search of the next level can go on from it.
LevelRun SearchLevel(Game& g, SearchPlatform& platform, const SearchOptions& options);

} // namespace plimbo
