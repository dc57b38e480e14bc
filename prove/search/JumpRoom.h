// How much room a route leaves a person: for every jump of a proven route, how many start
// frames next to the route's own (earlier and later) still lead on to the level's finish.
#pragma once

#include "prove/search/BeamSearch.h"
#include "prove/search/SearchGames.h"

#include <atomic>
#include <functional>
#include <vector>

namespace plimbo {

struct RoomOptions {
    int most = 4;           // neighbouring start frames tried on each side of a jump
    int rejoinFrames = 90;  // frames the route's own keys, then a small search, get to meet
                            // the route again
    int rejoinWidth = 12;   // states that small search keeps
    int shard = 0;          // measure only the jumps whose index modulo `shards` is `shard`,
    int shards = 1;         // so that several processes can share a route
    SearchOptions research; // the full search that decides when the small one cannot; its
                            // maxFrames counts beyond the frames the route had left
    // The whole measure stops (between two trials) when `cancel` is set or after
    // `budgetSeconds` (0 for no limit); `stopped`, when given, then becomes true and the
    // jumps measured so far are returned.
    const std::atomic<bool>* cancel = nullptr;
    double budgetSeconds = 0;
    bool* stopped = nullptr;
};

// One jump of the route: the play frame (from 0, the first of the route) whose Up started it,
// how many frames Up stayed down, and how many neighbouring start frames, counted outwards
// until the first that fails (at most RoomOptions::most a side), still reach the finish.
struct JumpRoom {
    int frame = 0;
    int held = 0;
    int playerX = 0;  // where the jump starts
    int earlier = 0;
    int later = 0;
    int searches = 0; // moved starts left to the full search
    int Room() const { return earlier + later; }
};

// Plays `route` from `start`: element i is the state before frame i, the first being `start`.
// Stops after the frame that finishes or loses.
std::vector<PlayState> ReplayRoute(SearchGames& games, const PlayState& start,
                                   const std::vector<FrameKeys>& route);

// Measures every jump of `route` (the keys of each play frame of one level, from `start`,
// right after the level's StartLevel). A jump is a frame whose Up starts a jump (Up newly down
// while on the ground). A jump moved by d frames keeps its Up-hold and the direction keys held
// with it; for a later start the frames in between repeat the keys held before it. From the
// end of the moved hold the route's own keys play on, then a small search if they fail; once
// the world matches the route's at the same frame (coins aside: they change no way through)
// the route's finish is the moved jump's. When neither settles it, a full search from the end
// of the hold decides. `measured`, when given, hears of each jump as soon as it is measured.
std::vector<JumpRoom> MeasureJumpRoom(SearchGames& games, const PlayState& start,
                                      const std::vector<FrameKeys>& route,
                                      const RoomOptions& options,
                                      const std::function<void(const JumpRoom&)>& measured = {});

} // namespace plimbo
