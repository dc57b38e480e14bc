// Summing, limiting and writing the desktop's sound.
#include "game/platform/sdl/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plimbo {
namespace {

constexpr float kFullScale = 32768.0f;
// After a loud peak the gain returns to 1 over about this long: slow enough not to pump on
// every beat, quick enough that the song is not left quieter after a jingle.
constexpr float kReleaseSeconds = 0.15f;

} // namespace

SoundMix::SoundMix(int channels, int rate)
    : channels_(std::max(channels, 1)),
      releasePerFrame_(1.0f / (kReleaseSeconds * static_cast<float>(std::max(rate, 1)))) {}

void SoundMix::SetGains(float music, float effects) {
    musicGain_ = music;
    effectsGain_ = effects;
}

void SoundMix::StartEffect(const std::int16_t* samples, std::size_t count) {
    effect_ = samples;
    effectLeft_ = samples != nullptr ? count : 0;
}

void SoundMix::StartSong(std::shared_ptr<const SongSamples> song) {
    song_ = std::move(song);
    songFrame_ = 0;
}

bool SoundMix::SongPlaying() const {
    return song_ && (!song_->Done() || songFrame_ < song_->Ready());
}

// Instant attack, so no frame passes the ceiling; a linear release back to 1. Effects and song
// go through the same gain, so their loudness against each other stays as the volumes set it.
float SoundMix::Limit(float peak) {
    limiterGain_ = std::min(1.0f, limiterGain_ + releasePerFrame_);
    if (peak * limiterGain_ > kMixCeiling) {
        limiterGain_ = kMixCeiling / peak;
    }
    return limiterGain_;
}

void SoundMix::Mix(std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(channels_);
    if (paused_) {
        std::fill(out, out + frames * channels, std::int16_t{0});
        return;
    }
    const std::size_t songReady = song_ ? song_->Ready() : 0;
    const float effectScale = effectsGain_ / kFullScale;
    float mixed[SongSamples::kChannels];
    for (std::size_t i = 0; i < frames; ++i) {
        // The song gives left and right; a mono device hears their mean, a device with more
        // channels hears them on its first two.
        float left = 0;
        float right = 0;
        if (songFrame_ < songReady) {
            const float* f = song_->Frame(songFrame_++);
            left = f[0] * musicGain_;
            right = f[1] * musicGain_;
        }
        if (channels == 1) {
            mixed[0] = (left + right) * 0.5f;
        } else {
            mixed[0] = left;
            mixed[1] = right;
        }
        const std::size_t heard = std::min<std::size_t>(channels, SongSamples::kChannels);
        float peak = 0;
        for (std::size_t c = 0; c < heard; ++c) {
            if (effectLeft_ > c) {
                mixed[c] += static_cast<float>(effect_[c]) * effectScale;
            }
            peak = std::max(peak, std::abs(mixed[c]));
        }
        const float gain = Limit(peak);
        std::int16_t* frame = out + i * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            float v = c < heard ? mixed[c] * gain * kFullScale : 0.0f;
            if (c >= heard && effectLeft_ > c) {
                v = static_cast<float>(effect_[c]) * effectsGain_ * gain;
            }
            frame[c] = static_cast<std::int16_t>(std::lrint(std::clamp(v, -kFullScale, kFullScale - 1)));
        }
        if (effectLeft_ > 0) {
            const std::size_t step = std::min(effectLeft_, channels);
            effect_ += step;
            effectLeft_ -= step;
        }
    }
    if (song_ && song_->Done() && songFrame_ >= song_->Ready()) {
        song_.reset(); // played once to its end
    }
}

} // namespace plimbo
