// The song: a format-1 General MIDI file of 34 seconds with drums on channel 10, read
// back independently of the writer, and played through SDL2_mixer with the Debian soundfont.
#include "tools/assetgen/BinaryFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

namespace plimbo {
namespace {

const std::filesystem::path kSong = std::filesystem::path(PLIMBO_ASSET_DIR) / "bomber.mid";
constexpr double kSongSeconds = 34.0;
constexpr int kDrumChannelIndex = 9; // channel 10
constexpr int kKick = 36;
constexpr int kSnare = 38;

// What the test needs to know of a MIDI file.
struct MidiSummary {
    int format = -1;
    int trackCount = 0;
    int division = 0;
    std::map<long, long> tempoAt; // tick -> microseconds per quarter
    long endTick = 0;             // the latest end of track
    long lastNoteOff = 0;
    std::map<int, std::set<int>> keysOn; // channel index -> keys played
    std::set<int> programmed;            // channel indexes given a program
    bool runningStatus = false;
};

std::uint32_t Be(const Bytes& b, std::size_t at, int n) {
    if (at + static_cast<std::size_t>(n) > b.size()) {
        throw std::runtime_error("MIDI file cut short");
    }
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

std::uint32_t VarLen(const Bytes& b, std::size_t& at) {
    std::uint32_t value = 0;
    std::uint32_t byte = 0;
    do {
        byte = Be(b, at++, 1);
        value = (value << 7) | (byte & 0x7Fu);
    } while (byte & 0x80u);
    return value;
}

MidiSummary ReadMidi(const Bytes& b) {
    MidiSummary m;
    if (Be(b, 0, 4) != 0x4D546864u || Be(b, 4, 4) != 6) {
        throw std::runtime_error("no MThd header");
    }
    m.format = static_cast<int>(Be(b, 8, 2));
    m.trackCount = static_cast<int>(Be(b, 10, 2));
    m.division = static_cast<int>(Be(b, 12, 2));
    std::size_t at = 14;
    for (int t = 0; t < m.trackCount; ++t) {
        if (Be(b, at, 4) != 0x4D54726Bu) {
            throw std::runtime_error("no MTrk chunk");
        }
        const std::size_t end = at + 8 + Be(b, at + 4, 4);
        at += 8;
        long tick = 0;
        std::uint8_t status = 0;
        bool ended = false;
        while (at < end && !ended) {
            tick += static_cast<long>(VarLen(b, at));
            std::uint8_t first = static_cast<std::uint8_t>(Be(b, at, 1));
            if (first & 0x80u) {
                status = first;
                ++at;
            } else {
                m.runningStatus = true;
            }
            if (status == 0xFF) {
                const int type = static_cast<int>(Be(b, at++, 1));
                const std::uint32_t len = VarLen(b, at);
                if (type == 0x51) {
                    m.tempoAt[tick] = static_cast<long>(Be(b, at, 3));
                } else if (type == 0x2F) {
                    m.endTick = std::max(m.endTick, tick);
                    ended = true;
                }
                at += len;
                continue;
            }
            const int channel = status & 0x0F;
            const int kind = status & 0xF0;
            if (kind == 0xC0 || kind == 0xD0) {
                if (kind == 0xC0) {
                    m.programmed.insert(channel);
                }
                at += 1;
                continue;
            }
            const int key = static_cast<int>(Be(b, at, 1));
            const int velocity = static_cast<int>(Be(b, at + 1, 1));
            at += 2;
            if (kind == 0x90 && velocity > 0) {
                m.keysOn[channel].insert(key);
            } else if (kind == 0x80 || kind == 0x90) {
                m.lastNoteOff = std::max(m.lastNoteOff, tick);
            }
        }
        if (!ended) {
            throw std::runtime_error("track without end");
        }
        at = end;
    }
    return m;
}

double Seconds(const MidiSummary& m, long tick) {
    double seconds = 0.0;
    long from = 0;
    long micros = 500000; // the MIDI default, 120 a minute
    for (const auto& [at, value] : m.tempoAt) {
        if (at >= tick) {
            break;
        }
        seconds += static_cast<double>(at - from) / m.division * micros / 1e6;
        from = at;
        micros = value;
    }
    return seconds + static_cast<double>(tick - from) / m.division * micros / 1e6;
}

TEST(Song, IsAFormat1GeneralMidiFileOf34Seconds) {
    const MidiSummary m = ReadMidi(ReadFileBytes(kSong));
    EXPECT_EQ(m.format, 1);
    EXPECT_GE(m.trackCount, 3);
    ASSERT_GT(m.division, 0);
    EXPECT_NEAR(Seconds(m, m.endTick), kSongSeconds, 0.05);
    EXPECT_LE(m.lastNoteOff, m.endTick) << "every note ends inside the song";
    ASSERT_TRUE(m.keysOn.count(kDrumChannelIndex));
    EXPECT_TRUE(m.keysOn.at(kDrumChannelIndex).count(kKick));
    EXPECT_TRUE(m.keysOn.at(kDrumChannelIndex).count(kSnare));
    for (const auto& [channel, keys] : m.keysOn) {
        if (channel != kDrumChannelIndex) {
            EXPECT_TRUE(m.programmed.count(channel)) << "channel " << channel + 1;
            EXPECT_GE(keys.size(), 5u);
        }
    }
    EXPECT_GE(m.keysOn.size(), 3u) << "melody, harmony and drums at least";
    std::printf("bomber.mid: %d tracks, %.2f s\n", m.trackCount, Seconds(m, m.endTick));
}

// Filled by the mixer's thread while the song plays.
std::atomic<long long> gMixedBytes{0};
std::atomic<long long> gLoudSamples{0};
std::atomic<long long> gFirstLoudByte{-1}; // where the first audible sample starts
std::atomic<long long> gLastLoudByte{0};   // where the last audible sample ends
std::atomic<bool> gFinished{false};

void CountMix(void*, Uint8* stream, int len) {
    if (gFinished) {
        return;
    }
    const long long chunkStart = gMixedBytes;
    gMixedBytes += len;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    long long loud = 0;
    for (int i = 0; i < len / 2; ++i) {
        if (std::abs(samples[i]) > 1000) {
            ++loud;
            if (gFirstLoudByte < 0) {
                gFirstLoudByte = chunkStart + 2LL * i;
            }
            gLastLoudByte = chunkStart + 2LL * (i + 1);
        }
    }
    gLoudSamples += loud;
}

TEST(Song, PlaysThroughSdlMixerForItsLength) {
    // The disk driver with no delay mixes as fast as it can, so the whole song is rendered
    // in a fraction of its length and its true sounding time can be counted.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "disk", 1), 0);
    ASSERT_EQ(setenv("SDL_DISKAUDIOFILE", "/dev/null", 1), 0);
    ASSERT_EQ(setenv("SDL_DISKAUDIODELAY", "0", 1), 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MID);
    constexpr int kRate = 44100;
    constexpr int kChannels = 2;
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 4096), 0) << Mix_GetError();
    if (std::string(PLIMBO_GM_SOUNDFONT).find("NOTFOUND") == std::string::npos) {
        Mix_SetSoundFonts(PLIMBO_GM_SOUNDFONT);
    }
    Mix_Music* music = Mix_LoadMUS(kSong.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MID);
    const double reported = Mix_MusicDuration(music); // -1 where the decoder cannot tell

    Mix_SetPostMix(CountMix, nullptr);
    Mix_HookMusicFinished([] { gFinished = true; });
    ASSERT_EQ(Mix_PlayMusic(music, 0), 0) << Mix_GetError();
    const Uint32 start = SDL_GetTicks();
    constexpr Uint32 kGiveUpMs = 120000;
    while (!gFinished && SDL_GetTicks() - start < kGiveUpMs) {
        SDL_Delay(2);
    }
    ASSERT_TRUE(gFinished) << "the song never ended";
    // How long the song is heard: from its first audible sample to its last. The synthesiser
    // lets the last notes ring for a moment after the file's end, and how much silence the
    // mixer runs before the play command lands and after the song ends depends on the
    // machine's load, so neither is counted. The song opens with notes on its first beat and
    // closes on a short chord on its last bar's third beat.
    const double played =
        static_cast<double>(gLastLoudByte - gFirstLoudByte) / (kRate * kChannels * 2);
    EXPECT_GE(played, kSongSeconds - 1.0);
    EXPECT_LE(played, kSongSeconds + 2.5);
    EXPECT_GT(gLoudSamples, static_cast<long long>(kRate * kChannels * 10)) << "mostly silent";
    if (reported >= 0) {
        EXPECT_NEAR(reported, kSongSeconds, 0.5);
    }
    std::printf("bomber.mid: Mix_MusicDuration %.2f, played %.2f s\n", reported, played);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

} // namespace
} // namespace plimbo
