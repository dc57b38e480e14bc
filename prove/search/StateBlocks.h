// Where the beam search keeps its states: blocks that keep their memory (a world and its grid)
// from frame to frame, each free one filed under the worker that wrote it last. A state a worker makes
// goes into a block that worker wrote before, and the next frame's work on it goes to the same
// worker: the state stays in that core's cache instead of crossing to another's.
#pragma once

#include "prove/search/SearchGames.h"

#include <memory>
#include <vector>

namespace plimbo {

class StateBlocks {
public:
    explicit StateBlocks(int workers);

    // A free block, preferably one `worker` wrote last; a new one when none is free. The
    // caller's thread only, while no worker runs. A block's address stays put until the end.
    int Take(int worker);
    // `block`'s state is no longer needed; `writer` wrote it last (-1: none or unknown). The
    // caller's thread only, while no worker runs.
    void Free(int block, int writer);

    PlayState& operator[](int block) { return *states_[static_cast<std::size_t>(block)]; }
    const PlayState& operator[](int block) const {
        return *states_[static_cast<std::size_t>(block)];
    }

private:
    std::vector<std::unique_ptr<PlayState>> states_;
    std::vector<std::vector<int>> free_; // free blocks by owner; the last list for no owner
};

} // namespace plimbo
