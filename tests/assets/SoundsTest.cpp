// The three sound effects: format, length, level, quiet ends, and loading by SDL2_mixer.
#include "tools/assetgen/Wav.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace plimbo {
namespace {

const std::filesystem::path kAssets = PLIMBO_ASSET_DIR;
const char* const kEffects[] = {"jingle.wav", "box.wav", "Nothing.wav"};
constexpr double kMaxSeconds = 0.5;
constexpr double kPeakDb = -3.0;
constexpr double kPeakToleranceDb = 0.5;
constexpr double kRampSeconds = 0.001;
constexpr double kFullScale = 32767.0;
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixBytesPerSample = 2;
constexpr int kMixChunk = 1024;

TEST(SoundEffects, AreShortMonoPcmPeakingNearMinus3dBWithQuietEnds) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const PcmSound sound = ReadWav(kAssets / name); // throws unless 16-bit mono PCM
        EXPECT_TRUE(sound.sampleRate == 22050 || sound.sampleRate == 44100);
        ASSERT_FALSE(sound.samples.empty());
        const double seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
        EXPECT_LT(seconds, kMaxSeconds);
        int peak = 0;
        for (std::int16_t s : sound.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        const double peakDb = 20.0 * std::log10(peak / 32768.0);
        EXPECT_NEAR(peakDb, kPeakDb, kPeakToleranceDb);
        // No click: the sound starts and ends at silence and ramps, never jumps, over its
        // first and last milliseconds.
        const auto ramp = static_cast<std::size_t>(kRampSeconds * sound.sampleRate);
        ASSERT_GT(sound.samples.size(), 2 * ramp);
        for (std::size_t i = 0; i < ramp; ++i) {
            const double limit = kFullScale * static_cast<double>(i) / ramp;
            EXPECT_LE(std::abs(sound.samples[i]), limit) << "click at the start, " << i;
            EXPECT_LE(std::abs(sound.samples[sound.samples.size() - 1 - i]), limit)
                << "click at the end, " << i;
        }
        RecordProperty(std::string(name) + "_seconds", std::to_string(seconds));
        std::printf("%s: %.3f s, peak %.2f dBFS\n", name, seconds, peakDb);
    }
}

TEST(SoundEffects, LoadThroughSdlMixer) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixChunk), 0) << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets / name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const PcmSound source = ReadWav(kAssets / name);
        const double expected = static_cast<double>(source.samples.size()) / source.sampleRate;
        const double loaded =
            static_cast<double>(chunk->alen) / (rate * channels * kMixBytesPerSample);
        EXPECT_NEAR(loaded, expected, 0.005);
        std::printf("%s loads as %.3f s\n", name, loaded);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

} // namespace
} // namespace plimbo
