// The song as the desktop plays it at the default volume, with each General MIDI soundfont
// Debian ships: its loudest peak stays at or below -1 dBFS and its sound is over by 34.0 s,
// before the game's 36-counted-seconds restart can cut it. Rendered through SDL's disk audio
// driver as fast as the synthesizer goes.
#include "game/platform/sdl/DesktopOptions.h"
#include "game/platform/sdl/SdlSound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace plimbo {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kFullScale = 32768.0;
constexpr double kPeakLimitDbfs = -1.0;
constexpr double kAudibleEndLimitSeconds = 34.0;
// Quieter than this (-60 dBFS) counts as silence: the end of the reverb's tail.
constexpr int kAudibleSample = 33;
constexpr auto kGiveUp = std::chrono::seconds(120);

const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// What the mixer hands the sound card, caught after every volume is applied.
std::mutex gLock;
std::vector<std::int16_t> gMixed;

void Catch(void*, Uint8* stream, int len) {
    const std::lock_guard<std::mutex> lock(gLock);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    gMixed.insert(gMixed.end(), s, s + len / 2);
}

struct Level {
    double peakDbfs = -200;
    double rmsDbfs = -200;
    std::size_t clipped = 0;
    double audibleEnd = 0; // seconds from the song's first sound to its last
    double length = 0;     // seconds caught in all
};

// The song opens with notes on its first beat, so its sound runs from the first audible sample
// to the last: the mixer may run ahead with silence before the play command lands (the disk
// driver does not wait) and after the song ends, and neither counts.
Level Measure(const std::vector<std::int16_t>& s) {
    Level l;
    std::size_t first = s.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(static_cast<int>(s[i])) >= kAudibleSample) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first > last) {
        return l;
    }
    int peak = 0;
    double sum = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const int v = std::abs(static_cast<int>(s[i]));
        peak = std::max(peak, v);
        sum += static_cast<double>(v) * v;
        l.clipped += v >= 32767 ? 1 : 0;
    }
    auto db = [](double x) { return 20 * std::log10(std::max(x, 1e-10) / kFullScale); };
    l.peakDbfs = db(peak);
    l.rmsDbfs = db(std::sqrt(sum / static_cast<double>(last - first + 1)));
    l.audibleEnd = static_cast<double>((last - first) / kChannels) / kRate;
    l.length = static_cast<double>(s.size() / kChannels) / kRate;
    return l;
}

Level RenderSong(const std::string& soundFont, int musicPercent) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    // The mixer prefers its own default over the variable unless told otherwise.
    ::setenv("SDL_SOUNDFONTS", soundFont.c_str(), 1);
    ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    const std::string song = std::string(PLIMBO_ASSET_DIR) + "/bomber.mid";
    std::vector<std::int16_t> mixed;
    {
        SdlSound sound(musicPercent, kDefaultEffectsVolume);
        EXPECT_TRUE(sound.HasDevice());
        EXPECT_EQ(sound.SoundFont(), soundFont);
        sound.Command("open \"" + song + "\"");
        {
            const std::lock_guard<std::mutex> lock(gLock);
            gMixed.clear();
        }
        Mix_SetPostMix(Catch, nullptr);
        sound.Command("play \"" + song + "\"");
        const auto start = std::chrono::steady_clock::now();
        while (Mix_PlayingMusic() != 0 && std::chrono::steady_clock::now() - start < kGiveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "the song never ended";
        Mix_SetPostMix(nullptr, nullptr);
        const std::lock_guard<std::mutex> lock(gLock);
        mixed.swap(gMixed);
    }
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::unsetenv("SDL_SOUNDFONTS");
    ::unsetenv("SDL_FORCE_SOUNDFONTS");
    return Measure(mixed);
}

TEST(SongLevel, DefaultVolumeKeepsThePeakAtMinusOneDbfsAndTheSoundEndsBy34Seconds) {
    for (const char* font : kSoundFonts) {
        ASSERT_TRUE(std::filesystem::exists(font))
            << font << " is missing: tools/deps.sh installs both soundfonts";
        const Level l = RenderSong(font, kDefaultMusicVolume);
        std::printf("%s at %d %%: peak %.2f dBFS, RMS %.2f dBFS, %zu clipped, sound ends at "
                    "%.2f s of %.2f s\n",
                    font, kDefaultMusicVolume, l.peakDbfs, l.rmsDbfs, l.clipped, l.audibleEnd,
                    l.length);
        EXPECT_LE(l.peakDbfs, kPeakLimitDbfs) << font;
        EXPECT_EQ(l.clipped, 0u) << font;
        EXPECT_LE(l.audibleEnd, kAudibleEndLimitSeconds) << font;
        EXPECT_GT(l.rmsDbfs, -30.0) << font << " is nearly silent";
    }
}

} // namespace
} // namespace plimbo
