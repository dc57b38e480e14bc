// The song and the whole game's sound as the desktop plays them at the default volumes, with
// each General MIDI soundfont Debian ships, through SDL's disk audio driver as fast as it goes:
// the song alone peaks at or below -1 dBFS and is over by 34.0 s, before the game's
// 36-counted-seconds restart can cut it; a second start plays the very samples of the first;
// and the whole game's replay, effects on loud bars included, never reaches full scale.
#include "game/platform/sdl/DesktopOptions.h"
#include "game/platform/sdl/SdlSound.h"
#include "tests/game/TraceReader.h"
#include "tests/level/TempDir.h"
#include "tests/support/ProgramRun.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <functional>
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

constexpr std::size_t SamplesPerMs(int ms) {
    return static_cast<std::size_t>(kRate) * kChannels * static_cast<std::size_t>(ms) / 1000;
}

const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// What the mixer hands the sound card, caught after every volume is applied. `gBeforeNext`,
// when set, runs on the audio thread after each buffer is caught, with the frames caught so
// far: it sends what the game would have sent by then.
std::mutex gLock;
std::vector<std::int16_t> gMixed;
std::function<void(std::size_t)> gBeforeNext;

void Catch(void*, Uint8* stream, int len) {
    const std::lock_guard<std::mutex> lock(gLock);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    gMixed.insert(gMixed.end(), s, s + len / 2);
    if (gBeforeNext) {
        gBeforeNext(gMixed.size() / kChannels);
    }
}

void UseSoundFont(const std::string& soundFont) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    // The mixer prefers its own default over the variable unless told otherwise.
    ::setenv("SDL_SOUNDFONTS", soundFont.c_str(), 1);
    ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
}

void ForgetSoundFont() {
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::unsetenv("SDL_SOUNDFONTS");
    ::unsetenv("SDL_FORCE_SOUNDFONTS");
}

// The song's synthesis runs far ahead of the wall clock in play; the disk driver runs further
// still, so a song still being made would wait for its samples, which would count as silence.
void WaitUntilMade(const SdlSound& sound) {
    const auto start = std::chrono::steady_clock::now();
    while (!sound.SongsMade() && std::chrono::steady_clock::now() - start < kGiveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    UseSoundFont(soundFont);
    const std::string song = std::string(PLIMBO_ASSET_DIR) + "/bomber.mid";
    std::vector<std::int16_t> mixed;
    {
        SdlSound sound(musicPercent, kDefaultEffectsVolume);
        EXPECT_TRUE(sound.HasDevice());
        EXPECT_EQ(sound.SoundFont(), soundFont);
        sound.Command("open \"" + song + "\"");
        WaitUntilMade(sound);
        {
            const std::lock_guard<std::mutex> lock(gLock);
            gMixed.clear();
        }
        Mix_SetPostMix(Catch, nullptr);
        sound.Command("play \"" + song + "\"");
        const auto start = std::chrono::steady_clock::now();
        while (sound.SongPlaying() && std::chrono::steady_clock::now() - start < kGiveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(sound.SongPlaying()) << "the song never ended";
        Mix_SetPostMix(nullptr, nullptr);
        const std::lock_guard<std::mutex> lock(gLock);
        mixed.swap(gMixed);
    }
    ForgetSoundFont();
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
#ifndef PLIMBO_SANITIZED
        // Where the sound ends moves with how fast the mixer runs beside the wall clock, which
        // an instrumented build on a busy machine cannot promise.
        EXPECT_LE(l.audibleEnd, kAudibleEndLimitSeconds) << font;
#endif
        EXPECT_GT(l.rmsDbfs, -30.0) << font << " is nearly silent";
    }
}

// The first sample at or after `from` that is not silent.
std::size_t Onset(const std::vector<std::int16_t>& s, std::size_t from) {
    while (from < s.size() && s[from] == 0) {
        ++from;
    }
    return from;
}

TEST(SongLevel, ASecondStartPlaysTheSamplesOfTheFirstWithoutItsSoundFont) {
    // The soundfont is a copy that is gone once the song is made: the second open and play
    // cannot have loaded it again, and they sound the same all the same.
    test::TempDir dir;
    const std::string font = dir.File("font.sf2");
    std::filesystem::copy_file(kSoundFonts[1], font);
    UseSoundFont(font);
    const std::string song = "\"" + std::string(PLIMBO_ASSET_DIR) + "/bomber.mid\"";
    constexpr auto kHeard = std::chrono::milliseconds(400);
    std::vector<std::int16_t> mixed;
    {
        SdlSound sound(kDefaultMusicVolume, kDefaultEffectsVolume);
        ASSERT_TRUE(sound.HasDevice());
        sound.Command("open " + song);
        WaitUntilMade(sound);
        ASSERT_TRUE(sound.SongsMade());
        std::filesystem::remove(font);
        {
            const std::lock_guard<std::mutex> lock(gLock);
            gMixed.clear();
        }
        Mix_SetPostMix(Catch, nullptr);
        for (int start = 0; start < 2; ++start) {
            sound.Command("play " + song);
            std::this_thread::sleep_for(kHeard);
            sound.Command("close " + song);
            // Silence between the two, so each start shows where it begins.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sound.Command("open " + song);
        }
        Mix_SetPostMix(nullptr, nullptr);
        const std::lock_guard<std::mutex> lock(gLock);
        mixed.swap(gMixed);
    }
    ForgetSoundFont();
    const std::size_t first = Onset(mixed, 0);
    // The first start's end: its last sound, then the silence before the second.
    std::size_t end = first;
    for (std::size_t i = first; i < mixed.size(); ++i) {
        if (mixed[i] != 0) {
            end = i;
        } else if (i - end > SamplesPerMs(50)) {
            break;
        }
    }
    const std::size_t second = Onset(mixed, end + 1);
    const std::size_t compared = SamplesPerMs(200);
    ASSERT_LT(second + compared, mixed.size()) << "no second start was heard";
    EXPECT_GT(Measure(std::vector<std::int16_t>(mixed.begin() + first,
                                                mixed.begin() + first + compared)).rmsDbfs,
              -40.0);
    EXPECT_TRUE(std::equal(mixed.begin() + first, mixed.begin() + first + compared,
                           mixed.begin() + second));
}

// The effects and music commands of the whole-game replay, as the headless game sends them.
struct Sent {
    long long flip;
    bool effect;
    std::string what; // the effect's file name, or the music command
};

std::vector<Sent> GameSounds() {
    test::TempDir dir;
    const std::string trace = dir.File("game.jsonl");
    const std::string keys = std::string(PLIMBO_REPLAY_DIR) + "/Game.keys";
    const test::Ended ended =
        test::RunToEnd(PLIMBO_GAME_PROGRAM, {"--headless", "--game-dir", PLIMBO_GAME_DIR, "--input",
                                             keys, "--frames", "10839", "--trace", trace});
    EXPECT_EQ(ended.ShellStatus(), 0);
    std::vector<Sent> sent;
    for (const test::TraceEvent& e : test::ReadTrace(trace)) {
        if (e.ev == "effect") {
            sent.push_back({e.Flip(), true, e.Text("file")});
        } else if (e.ev == "music") {
            sent.push_back({e.Flip(), false, e.Text("cmd")});
        }
    }
    return sent;
}

TEST(SongLevel, TheWholeGameAtTheDefaultVolumesNeverReachesFullScale) {
    const std::vector<Sent> sent = GameSounds();
    ASSERT_GT(sent.size(), 100u);
    constexpr long long kFlipsPerSecond = 60;
    const long long lastFlip = sent.back().flip + 5 * kFlipsPerSecond;
    for (const char* font : kSoundFonts) {
        UseSoundFont(font);
        std::vector<std::int16_t> mixed;
        {
            SdlSound sound(kDefaultMusicVolume, kDefaultEffectsVolume);
            ASSERT_TRUE(sound.HasDevice());
            std::size_t next = 0;
            std::atomic<bool> over{false};
            {
                const std::lock_guard<std::mutex> lock(gLock);
                gMixed.clear();
                // Each flip is 1/60 s of sound; what the game sent by a buffer's end starts
                // with the next buffer, as a frame's sound would within a buffer of it.
                gBeforeNext = [&](std::size_t frames) {
                    const auto flips = static_cast<long long>(frames) * kFlipsPerSecond / kRate;
                    for (; next < sent.size() && sent[next].flip <= flips; ++next) {
                        if (sent[next].effect) {
                            sound.PlayEffect(std::string(PLIMBO_GAME_DIR) + "/" + sent[next].what);
                        } else {
                            sound.Command(sent[next].what);
                            WaitUntilMade(sound);
                        }
                    }
                    over = flips >= lastFlip;
                };
            }
            Mix_SetPostMix(Catch, nullptr);
            const auto start = std::chrono::steady_clock::now();
            while (!over && std::chrono::steady_clock::now() - start < kGiveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            Mix_SetPostMix(nullptr, nullptr);
            const std::lock_guard<std::mutex> lock(gLock);
            gBeforeNext = nullptr;
            mixed.swap(gMixed);
            EXPECT_TRUE(over) << "the replay's sound did not finish within the time allowed";
        }
        ForgetSoundFont();
        const Level l = Measure(mixed);
        std::printf("%s, the whole game: peak %.2f dBFS, RMS %.2f dBFS, %zu at full scale, "
                    "%.1f s\n",
                    font, l.peakDbfs, l.rmsDbfs, l.clipped, l.length);
        EXPECT_EQ(l.clipped, 0u) << font;
        EXPECT_GT(l.length, 170.0) << font;
        EXPECT_GT(l.rmsDbfs, -35.0) << font << " is nearly silent";
    }
}

} // namespace
} // namespace plimbo
