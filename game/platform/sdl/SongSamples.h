// A song as the samples its synthesis made, readable while they are still being made.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

namespace plimbo {

// Stereo float frames (left, right; full scale 1.0), appended by one writer thread and read by
// any number of others. The writer publishes frames only once they are written, so a reader
// sees a growing prefix; blocks never move once made.
class SongSamples {
public:
    static constexpr int kChannels = 2;
    // One second at the usual rate a block, and room for ten minutes: far beyond any song the
    // game plays. The writer stops there.
    static constexpr std::size_t kBlockFrames = 44100;
    static constexpr std::size_t kMaxBlocks = 600;

    explicit SongSamples(int rate) : rate_(rate) {}
    SongSamples(const SongSamples&) = delete;
    SongSamples& operator=(const SongSamples&) = delete;

    int Rate() const { return rate_; }

    // Writer: room for at least `frames` more frames at the end, or nullptr when the song is
    // full; then Commit the frames written there. The room never crosses a block.
    float* Room(std::size_t& frames);
    void Commit(std::size_t frames);
    // Writer: no frame will follow.
    void Finish() { done_.store(true, std::memory_order_release); }

    // Readers: the frames published so far, and whether they are all there will be.
    std::size_t Ready() const { return ready_.load(std::memory_order_acquire); }
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Frame `frame` (below Ready()), both channels.
    const float* Frame(std::size_t frame) const {
        return blocks_[frame / kBlockFrames].get() + (frame % kBlockFrames) * kChannels;
    }

private:
    const int rate_;
    std::array<std::unique_ptr<float[]>, kMaxBlocks> blocks_;
    std::atomic<std::size_t> ready_{0};
    std::atomic<bool> done_{false};
};

} // namespace plimbo
