// The desktop's mix on made-up samples: volumes, the limiter's ceiling and release, a song that
// waits for its samples, and the pause.
#include "game/platform/sdl/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace plimbo {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr float kFull = 32768.0f;

// A song of `frames` frames, every sample `value`, made to its end unless told otherwise.
std::shared_ptr<SongSamples> ConstantSong(float value, std::size_t frames, bool finish = true) {
    auto song = std::make_shared<SongSamples>(kRate);
    while (frames > 0) {
        std::size_t room = 0;
        float* out = song->Room(room);
        const std::size_t n = std::min(room, frames);
        std::fill(out, out + n * kStereo, value);
        song->Commit(n);
        frames -= n;
    }
    if (finish) {
        song->Finish();
    }
    return song;
}

std::vector<std::int16_t> Mixed(SoundMix& mix, std::size_t frames) {
    std::vector<std::int16_t> out(frames * kStereo, -1);
    mix.Mix(out.data(), frames);
    return out;
}

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (const std::int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

TEST(SoundMix, QuietSoundPassesAtItsVolumesUntouched) {
    SoundMix mix(kStereo, kRate);
    mix.SetGains(0.5f, 1.0f);
    mix.StartSong(ConstantSong(0.5f, 100));
    const std::vector<std::int16_t> effect(20 * kStereo, 1000);
    mix.StartEffect(effect.data(), effect.size());
    const auto out = Mixed(mix, 100);
    EXPECT_EQ(out[0], 8192 + 1000); // a quarter of full, and the effect on top
    EXPECT_EQ(out[2 * 19 + 1], 8192 + 1000);
    EXPECT_EQ(out[2 * 20], 8192); // the effect is over
    EXPECT_EQ(out[2 * 99 + 1], 8192);
    EXPECT_FALSE(mix.SongPlaying()); // played once to its end
    EXPECT_EQ(Peak(Mixed(mix, 10)), 0);
}

TEST(SoundMix, LoudSumsStayBelowTheCeilingAndTheSongComesBackAfter) {
    SoundMix mix(kStereo, kRate);
    mix.SetGains(1.0f, 1.0f);
    mix.StartSong(ConstantSong(0.6f, kRate));
    // An effect at full scale on a song at 0.6: 1.6 before the limiter.
    const std::vector<std::int16_t> effect(kRate / 10 * kStereo, 32767);
    mix.StartEffect(effect.data(), effect.size());
    const auto loud = Mixed(mix, kRate / 10);
    EXPECT_LE(Peak(loud), static_cast<int>(kMixCeiling * kFull) + 1);
    EXPECT_GT(Peak(loud), static_cast<int>(kMixCeiling * kFull) - 2) << "held at the ceiling";
    // The song alone right after: still held down, then back at its own level once the
    // release is over.
    const auto after = Mixed(mix, kRate / 2);
    EXPECT_LT(after[0], static_cast<int>(0.6f * kFull) - 1000);
    EXPECT_EQ(after.back(), static_cast<std::int16_t>(std::lrint(0.6f * kFull)));
    for (std::size_t i = 2; i < after.size(); i += 2) {
        ASSERT_GE(after[i], after[i - 2]) << "the gain climbs back without a dip";
    }
}

TEST(SoundMix, ASongWaitsForItsSamplesAndAPauseHoldsEverything) {
    SoundMix mix(kStereo, kRate);
    mix.SetGains(1.0f, 1.0f);
    auto song = ConstantSong(0.25f, 0, false);
    mix.StartSong(song);
    EXPECT_TRUE(mix.SongPlaying());
    EXPECT_EQ(Peak(Mixed(mix, 50)), 0); // nothing made yet: silence, and nothing skipped
    std::size_t room = 0;
    float* out = song->Room(room);
    out[0] = 0.5f;
    out[1] = -0.5f;
    std::fill(out + 2, out + 20, 0.25f);
    song->Commit(10);
    mix.SetPaused(true);
    EXPECT_EQ(Peak(Mixed(mix, 5)), 0);
    mix.SetPaused(false);
    const auto first = Mixed(mix, 12);
    EXPECT_EQ(first[0], 16384); // the song's first frame, after all the waiting
    EXPECT_EQ(first[1], -16384);
    EXPECT_EQ(first[2], 8192);
    EXPECT_EQ(first[2 * 10], 0); // frame 10 is not made yet
    song->Finish();
    Mixed(mix, 1);
    EXPECT_FALSE(mix.SongPlaying());
}

TEST(SoundMix, AMonoDeviceHearsBothChannels) {
    SoundMix mix(1, kRate);
    mix.SetGains(1.0f, 1.0f);
    auto song = ConstantSong(0.0f, 0, false);
    std::size_t room = 0;
    float* out = song->Room(room);
    out[0] = 0.5f;
    out[1] = 0.25f;
    song->Commit(1);
    song->Finish();
    mix.StartSong(song);
    std::vector<std::int16_t> mono(2, -1);
    mix.Mix(mono.data(), 2);
    EXPECT_EQ(mono[0], 12288); // (0.5 + 0.25) / 2
    EXPECT_EQ(mono[1], 0);
}

} // namespace
} // namespace plimbo
