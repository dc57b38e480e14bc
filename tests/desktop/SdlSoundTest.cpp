// Effects and the song through the real mixer, recorded by SDL's disk audio driver.
#include "game/platform/sdl/SdlSound.h"

#include "tests/desktop/AudioCapture.h"
#include "tests/level/TempDir.h"

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <thread>

namespace plimbo {
namespace {

using test::CountNonZero;
using test::CountValue;
using test::ReadSamples;
using test::TempDir;
using test::WriteBytes;

constexpr std::int16_t kLong = 4000;
constexpr std::int16_t kShort = 2000;
// Samples (both channels) in `ms` of sound.
constexpr std::size_t SamplesIn(int ms) {
    return static_cast<std::size_t>(test::kCaptureRate) * test::kCaptureChannels * ms / 1000;
}
// A recording's file can lag the mixer by a few buffers and the C library's buffer.
constexpr std::size_t kRecordingLagBytes = 6 * 4096;

void Wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A song is made on its own thread from its first open, the soundfont's loading first: the
// tests that time what they hear start it once it is made.
void WaitUntilMade(const SdlSound& sound) {
    for (int i = 0; i < 5000 && !sound.SongsMade(); ++i) {
        Wait(2);
    }
}

constexpr const char* kNoSoundFont = "no General MIDI soundfont installed";

// Opens `song` and plays it once it is made; false, doing nothing, without a soundfont to play
// it with (the caller skips).
bool StartSong(SdlSound& sound, const std::string& song) {
    if (sound.SoundFont().empty()) {
        return false;
    }
    const std::string quoted = " \"" + song + "\"";
    sound.Command("open" + quoted);
    WaitUntilMade(sound);
    sound.Command("play" + quoted);
    return true;
}

class TheSdlSound : public ::testing::Test {
protected:
    void SetUp() override { test::CaptureAudioTo(recording_ = dir_.File("out.raw")); }
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_.File(name), bytes);
        return dir_.File(name);
    }
    TempDir dir_;
    std::string recording_;
};

TEST_F(TheSdlSound, NewEffectCutsOffTheOneThatPlays) {
    const std::string longer = Write("long.wav", test::ConstantWav(kLong, 1000));
    const std::string shorter = Write("short.wav", test::ConstantWav(kShort, 100));
    {
        SdlSound sound;
        ASSERT_TRUE(sound.HasDevice());
        sound.PlayEffect(longer);
        Wait(150);
        sound.PlayEffect(shorter);
        Wait(600);
    }
    const auto s = ReadSamples(recording_);
    EXPECT_GT(CountValue(s, kLong), 0u);
    EXPECT_LT(CountValue(s, kLong), SamplesIn(600)); // cut off well before its second
    EXPECT_GT(CountValue(s, kShort), SamplesIn(50));
    EXPECT_EQ(CountValue(s, kLong + kShort), 0u); // never both at once
    // The cut-off effect does not come back once the new one ended.
    std::size_t lastShort = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == kShort) {
            lastShort = i;
        }
    }
    EXPECT_EQ(CountNonZero({s.begin() + static_cast<std::ptrdiff_t>(lastShort) + 1, s.end()}), 0u);
}

TEST_F(TheSdlSound, EffectFileIsReadOnceAndKept) {
    const std::string wav = Write("once.wav", test::ConstantWav(kShort, 100));
    std::size_t afterFirst = 0;
    {
        SdlSound sound;
        sound.PlayEffect(wav);
        Wait(400); // long over, and in the recording
        std::filesystem::remove(wav);
        afterFirst = std::filesystem::file_size(recording_);
        sound.PlayEffect(wav); // plays from memory
        Wait(300);
    }
    EXPECT_GT(CountValue(ReadSamples(recording_, afterFirst), kShort), SamplesIn(50));
}

TEST_F(TheSdlSound, MissingOrBrokenFilesAndUnknownCommandsStaySilent) {
    const std::string broken = Write("broken.wav", "RIFF not really");
    const std::string unopened = Write("unopened.mid", test::OneNoteMidi());
    {
        SdlSound sound;
        sound.Command("play \"" + unopened + "\""); // never opened
        sound.PlayEffect(dir_.File("missing.wav"));
        sound.PlayEffect(broken);
        sound.Command("open \"" + dir_.File("missing.mid") + "\"");
        sound.Command("play \"" + dir_.File("missing.mid") + "\"");
        sound.Command("close \"" + dir_.File("never-opened.mid") + "\"");
        sound.Command("set volume 100");
        Wait(200);
    }
    const auto s = ReadSamples(recording_);
    EXPECT_GT(s.size(), 0u); // the device ran
    EXPECT_EQ(CountNonZero(s), 0u);
}

TEST_F(TheSdlSound, EffectsVolumeScalesTheMixedSamples) {
    const std::string wav = Write("level.wav", test::ConstantWav(kShort, 200));
    struct Case {
        int percent;
        std::int16_t heard;
    };
    for (const Case c : {Case{100, kShort}, Case{50, kShort / 2}, Case{0, 0}}) {
        const std::string recording = dir_.File("effects" + std::to_string(c.percent) + ".raw");
        test::CaptureAudioTo(recording);
        {
            SdlSound sound(100, c.percent);
            sound.PlayEffect(wav);
            Wait(350);
        }
        const auto s = ReadSamples(recording);
        EXPECT_EQ(CountNonZero(s), c.heard == 0 ? 0u : CountValue(s, c.heard)) << c.percent;
        if (c.heard != 0) {
            EXPECT_GT(CountValue(s, c.heard), SamplesIn(150)) << c.percent;
        }
    }
}

TEST_F(TheSdlSound, FoldersAndFifosNamedLikeSoundsStaySilent) {
    const std::string folderWav = dir_.File("jingle.wav");
    const std::string folderSong = dir_.File("bomber.mid");
    const std::string fifoWav = dir_.File("box.wav");
    const std::string fifoSong = dir_.File("fifo.mid");
    std::filesystem::create_directory(folderWav);
    std::filesystem::create_directory(folderSong);
    ASSERT_EQ(::mkfifo(fifoWav.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(fifoSong.c_str(), 0600), 0);
    {
        SdlSound sound;
        for (const std::string& wav : {folderWav, fifoWav}) {
            sound.PlayEffect(wav);
        }
        for (const std::string& song : {folderSong, fifoSong}) {
            sound.Command("open \"" + song + "\"");
            sound.Command("play \"" + song + "\"");
            sound.Command("close \"" + song + "\"");
        }
        Wait(200);
    }
    const auto s = ReadSamples(recording_);
    EXPECT_GT(s.size(), 0u);
    EXPECT_EQ(CountNonZero(s), 0u);
}

TEST(SdlSoundNoDevice, OneLineSaysSoAndEverythingIsIgnored) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlSound sound;
        EXPECT_FALSE(sound.HasDevice());
        sound.PlayEffect("/nowhere/jingle.wav");
        sound.Command("open \"/nowhere/bomber.mid\"");
        sound.Command("play \"/nowhere/bomber.mid\"");
    }
    // SDL's own reason between the parentheses.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plimbo: no sound device (Audio target 'no-such-driver' not available): playing "
              "without sound\n");
}

class SdlSong : public TheSdlSound {
protected:
    void SetUp() override {
        TheSdlSound::SetUp();
        song_ = Write("song.mid", test::OneNoteMidi());
    }
    std::string Cmd(const char* verb) const { return std::string(verb) + " \"" + song_ + "\""; }
    std::string song_;
};

TEST_F(SdlSong, OpenPlaySoundsCloseStopsAndASecondOpenIsIgnored) {
    std::size_t reopened = 0;
    std::size_t closed = 0;
    {
        SdlSound sound;
        if (!StartSong(sound, song_)) {
            GTEST_SKIP() << kNoSoundFont;
        }
        Wait(200);
        sound.Command(Cmd("open")); // already open: the song plays on
        reopened = std::filesystem::file_size(recording_) + kRecordingLagBytes;
        Wait(300);
        closed = std::filesystem::file_size(recording_);
        sound.Command(Cmd("close"));
        sound.Command(Cmd("play")); // closed: nothing to play
        Wait(400);
    }
    const auto all = ReadSamples(recording_);
    ASSERT_GT(all.size() * 2, closed + kRecordingLagBytes);
    EXPECT_GT(CountNonZero(all), SamplesIn(200));
    const auto between =
        std::vector<std::int16_t>(all.begin() + static_cast<std::ptrdiff_t>(reopened / 2),
                                  all.begin() + static_cast<std::ptrdiff_t>(closed / 2));
    EXPECT_GT(CountNonZero(between), SamplesIn(50));
    EXPECT_EQ(CountNonZero(ReadSamples(recording_, closed + kRecordingLagBytes)), 0u);
}

std::int16_t Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return static_cast<std::int16_t>(std::min(peak, 32767));
}

TEST_F(TheSdlSound, SongInAFolderWithQuotesInItsNameIsHeard) {
    const std::filesystem::path folder = dir_.Path() / "the \"best\" games";
    std::filesystem::create_directory(folder);
    const std::string song = (folder / "bomber.mid").string();
    WriteBytes(song, test::OneNoteMidi());
    {
        SdlSound sound;
        if (!StartSong(sound, song)) {
            GTEST_SKIP() << kNoSoundFont;
        }
        Wait(400);
    }
    EXPECT_GT(CountNonZero(ReadSamples(recording_)), SamplesIn(100));
}

TEST_F(SdlSong, MusicVolumeScalesTheSong) {
    std::map<int, std::int16_t> peaks;
    for (const int percent : {100, 50, 0}) {
        const std::string recording = dir_.File("music" + std::to_string(percent) + ".raw");
        test::CaptureAudioTo(recording);
        {
            SdlSound sound(percent, 100);
            if (!StartSong(sound, song_)) {
                GTEST_SKIP() << kNoSoundFont;
            }
            Wait(500);
        }
        peaks[percent] = Peak(ReadSamples(recording));
    }
    EXPECT_GT(peaks[100], 1000);
    EXPECT_NEAR(static_cast<double>(peaks[50]) / peaks[100], 0.5, 0.1);
    EXPECT_LE(peaks[0], 1); // the synthesizer's dither alone
}

TEST_F(TheSdlSound, GameEffectsAndSongAreHeard) {
    const std::string assets = PLIMBO_ASSET_DIR;
    struct Heard {
        const char* file;
        int ms;
    };
    for (const Heard h : {Heard{"jingle.wav", 300}, Heard{"box.wav", 300},
                          Heard{"Nothing.wav", 300}, Heard{"bomber.mid", 1500}}) {
        const std::string recording = dir_.File(std::string(h.file) + ".raw");
        test::CaptureAudioTo(recording);
        {
            SdlSound sound;
            const std::string path = assets + "/" + h.file;
            if (std::string_view(h.file).ends_with(".mid")) {
                if (!StartSong(sound, path)) {
                    GTEST_SKIP() << kNoSoundFont;
                }
            } else {
                sound.PlayEffect(path);
            }
            Wait(h.ms);
        }
        EXPECT_GT(CountNonZero(ReadSamples(recording)), SamplesIn(h.ms / 10)) << h.file;
    }
}

} // namespace
} // namespace plimbo
