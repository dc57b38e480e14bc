// The room a proven route leaves a person (plimbo-prove --room, the editor's "Measure room"):
// every jump of the route measured (JumpRoom.h), and the tightest one named.
#pragma once

#include "prove/search/LevelProof.h"

#include <functional>
#include <string>

namespace plimbo {

struct RoomReport {
    bool stopped = false; // the budget ended, or the cancel flag was set, before the last jump
    int jumps = 0;        // jumps of the route
    int measured = 0;     // ...measured
    int tightest = 0;     // frames the tightest jump's press may move, earlier and later
                          // together (at most RoomOptions::most a side)
    int column = 0;       // where that jump starts
    // "tightest jump: K frames either way at column C", or why there is none.
    std::string line;
};

// Measures the room of `proof`'s route (a Finishable proof of `request`'s level) on the
// caller's thread and the request's threads, within request.budgetSeconds, stopping when
// request.cancel is set. `progress` hears (measured, jumps) after each jump.
RoomReport MeasureProofRoom(const ProofRequest& request, const Proof& proof,
                            const std::function<void(int measured, int jumps)>& progress = {});

} // namespace plimbo
