// How much room a route leaves a person: for every jump of a proven route, how many start
// frames next to the route's own (earlier and later) still lead on to the level's finish.
#pragma once

#include "game/Game.h"
#include "tools/levelsearch/BeamSearch.h"
#include "tools/levelsearch/SearchPlatform.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plimbo {

// The world before one play frame of a route, and where the game's counters stood.
struct RouteState {
    World world;
    std::int64_t flips = 0;
    std::uint64_t starts = 0;
};

// One play frame with `keys` down, judged as the search judges it against the level's first
// state `levelStart`: the finish reached with no life lost, or lost (a restart, a lost life, a
// failure or the menu), or neither yet.
enum class FrameStep { Going, Finished, Lost };
FrameStep PlayJudged(Game& g, SearchPlatform& platform, unsigned keys,
                     const RouteState& levelStart);

// Plays `route` from the state `g` holds: element i is the world before frame i, the first
// being that state. Stops after the frame that finishes or loses.
std::vector<RouteState> ReplayRoute(Game& g, SearchPlatform& platform,
                                    const std::vector<FrameKeys>& route);

struct RoomOptions {
    int most = 4;            // neighbouring start frames tried on each side of a jump
    int rejoinFrames = 90;   // frames the route's own keys, then a small search, get to meet
                             // the route again
    int rejoinWidth = 12;    // states that small search keeps
    int shard = 0;           // measure only the jumps whose index modulo `shards` is `shard`,
    int shards = 1;          // so that several processes can share a route
    SearchOptions research;  // the search that adjusts the rest of the route when they do not
};

// One jump of the route: the play frame (from 0, the level's first) whose Up started it,
// how many frames Up stayed down, and how many neighbouring start frames, counted outwards
// until the first that fails (at most RoomOptions::most a side), still reach the finish.
struct JumpRoom {
    int frame = 0;
    int held = 0;
    int playerX = 0; // where the jump starts
    int earlier = 0;
    int later = 0;
    int searches = 0; // moved starts the route's own keys did not settle, left to a search
    int Room() const { return earlier + later; }
};

// Measures every jump of `route`, the keys of each play frame of one level (as SearchLevel
// gives them or as a key script replays them), from the state `g` holds: right after the
// level's StartLevel. A jump is a frame whose Up starts a jump (Up down while on the ground).
// A jump moved by d frames keeps its Up-hold and the direction keys held with it; for a later
// start the frames in between repeat the keys held before it. From the end of the moved hold
// the route's own keys play on, then a small search if they fail; once the world matches the
// route's at the same frame (coins aside: they change no way through) the route's finish is
// the moved jump's. When neither settles it, a full search from the end of the hold decides. `g` is left in an unspecified state.
// `measured`, when given, is called with each jump as soon as it is measured.
std::vector<JumpRoom> MeasureJumpRoom(Game& g, SearchPlatform& platform,
                                      const std::vector<FrameKeys>& route,
                                      const RoomOptions& options,
                                      const std::function<void(const JumpRoom&)>& measured = {});

} // namespace plimbo
