// The beam's state blocks and who wrote them.
#include "prove/search/StateBlocks.h"

#include <algorithm>

namespace plimbo {

StateBlocks::StateBlocks(int workers) : free_(static_cast<std::size_t>(std::max(1, workers)) + 1) {}

int StateBlocks::Take(int worker) {
    const std::size_t unowned = free_.size() - 1;
    std::vector<int>* from = nullptr;
    if (worker >= 0 && static_cast<std::size_t>(worker) < unowned &&
        !free_[static_cast<std::size_t>(worker)].empty()) {
        from = &free_[static_cast<std::size_t>(worker)];
    } else if (!free_[unowned].empty()) {
        from = &free_[unowned];
    } else {
        // Another worker's: the one with most to spare, so that none runs short.
        auto most = std::max_element(free_.begin(), free_.end(),
                                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
        if (!most->empty()) {
            from = &*most;
        }
    }
    if (from != nullptr) {
        const int block = from->back();
        from->pop_back();
        return block;
    }
    states_.push_back(std::make_unique<PlayState>());
    return static_cast<int>(states_.size()) - 1;
}

void StateBlocks::Free(int block, int writer) {
    const std::size_t list = writer >= 0 && static_cast<std::size_t>(writer) < free_.size() - 1
                                 ? static_cast<std::size_t>(writer)
                                 : free_.size() - 1;
    free_[list].push_back(block);
}

} // namespace plimbo
