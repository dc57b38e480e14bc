// The song's sample store.
#include "game/platform/sdl/SongSamples.h"

namespace plimbo {

float* SongSamples::Room(std::size_t& frames) {
    const std::size_t at = ready_.load(std::memory_order_relaxed);
    const std::size_t block = at / kBlockFrames;
    if (block >= kMaxBlocks) {
        frames = 0;
        return nullptr;
    }
    if (!blocks_[block]) {
        blocks_[block] = std::make_unique<float[]>(kBlockFrames * kChannels);
    }
    const std::size_t offset = at % kBlockFrames;
    frames = kBlockFrames - offset;
    return blocks_[block].get() + offset * kChannels;
}

void SongSamples::Commit(std::size_t frames) {
    ready_.store(ready_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

} // namespace plimbo
