// The desktop's one mix: the effect that plays and the song, each at its volume, summed and
// kept below full scale by a limiter, written as the device's 16-bit samples. No SDL here: the
// audio callback and the tests drive it alike.
#pragma once

#include "game/platform/sdl/SongSamples.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plimbo {

// The loudest the mix may be: -1 dBFS, where the song alone peaks at the default volume, so
// the limiter only acts where an effect lands on a loud bar.
inline constexpr float kMixCeiling = 0.891f;

// Owned by the desktop's sound; every call under the one lock the sound holds around it.
class SoundMix {
public:
    // `channels` interleaved samples a frame at `rate` frames a second, as the device plays.
    SoundMix(int channels, int rate);

    // Gains as fractions of full (0..1).
    void SetGains(float music, float effects);

    // Starts `samples` (the device's interleaved 16-bit samples, kept alive by the caller
    // until the next StartEffect or the mix's end) from its beginning, cutting off the
    // effect that plays.
    void StartEffect(const std::int16_t* samples, std::size_t count);
    // Starts `song` from its beginning, once; nullptr stops the song that plays.
    void StartSong(std::shared_ptr<const SongSamples> song);
    const SongSamples* Song() const { return song_.get(); }
    // Whether a song still has frames to play (made or still to be made).
    bool SongPlaying() const;
    void SetPaused(bool paused) { paused_ = paused; }

    // Writes `frames` frames to `out`. A song whose next frames are not made yet waits for
    // them (silence meanwhile) rather than skipping them.
    void Mix(std::int16_t* out, std::size_t frames);

private:
    float Limit(float peak);

    const int channels_;
    const float releasePerFrame_; // how far the limiter's gain climbs back each frame
    float musicGain_ = 1;
    float effectsGain_ = 1;
    const std::int16_t* effect_ = nullptr;
    std::size_t effectLeft_ = 0;
    std::shared_ptr<const SongSamples> song_;
    std::size_t songFrame_ = 0;
    bool paused_ = false;
    float limiterGain_ = 1;
};

} // namespace plimbo
