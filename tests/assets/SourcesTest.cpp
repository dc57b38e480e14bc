// The generator's checks on its sources: faults in a pixel map, a sound or a note list are
// reported with the file and line, and what it makes from good sources is exact.
#include "tools/assetgen/PixelArt.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/Song.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/TextLines.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo {
namespace {

const Palette kPalette = Palette::Parse(". FFFFFF white\n~ 00FFFF sky\no 201830 outline\n", "p");

std::string Rows(int w, int h, char c) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        out += std::string(static_cast<std::size_t>(w), c) + "\n";
    }
    return out;
}

// Returns the message of the SourceError that `make` throws, or "" when it throws none.
template <typename F> std::string ErrorOf(F make) {
    try {
        make();
    } catch (const SourceError& e) {
        return e.what();
    }
    return "";
}

// A source with one fault, and a part of the message it must give, with its line.
struct Fault {
    const char* what;
    std::string text;
    const char* expected;
};

// Reads each fault's text with `read`, which must throw a SourceError saying the expected part.
template <typename Read> void ExpectFaults(const std::vector<Fault>& faults, Read read) {
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        const std::string message = ErrorOf([&] { read(f.text); });
        EXPECT_NE(message.find(f.expected), std::string::npos) << message;
    }
}

TEST(PixelArtSource, FaultsNameTheLine) {
    ExpectFaults(
        {
            {"ragged row", "tile B\n" + Rows(16, 2, '~') + "~~~\n", "art:4: row is 3 wide"},
            {"unknown colour", "tile B\n~~q~\n", "art:2: character 'q' at column 3"},
            {"unknown header", "tiles B\n~\n", "art:1: expected 'tile CODE'"},
            {"no rows", "tile B\n\n", "art:1: block 'B' has no rows"},
        },
        [](const std::string& text) { ParsePixelArt(text, "art", kPalette); });
}

TEST(PixelArtSource, LayoutFaultsAreCaught) {
    ExpectFaults(
        {
            {"tile too small", "tile B\n" + Rows(15, 16, '~'), "art:1: 'B' must be 16 x 16"},
            {"sprite of the tile's size", "sprite PlayerRight\n" + Rows(16, 16, '.'),
             "'PlayerRight' must be 9 x 16"},
            {"no such code", "tile a\n" + Rows(16, 16, '~'),
             "not a cell code with a sheet picture"},
            {"code without a picture", "tile 3\n" + Rows(16, 16, '~'), "not a cell code"},
            {"drawn twice", "tile B\n" + Rows(16, 16, '~') + "\ntile B\n" + Rows(16, 16, '~'),
             "art:19: 'B' is drawn twice"},
            // The coin icon's last column is the left player's first: both must agree there.
            {"shared column disagrees",
             "sprite CoinIcon\n" + Rows(9, 16, 'o') + "\nsprite PlayerLeft\n" + Rows(9, 16, '.'),
             "'PlayerLeft' overlaps another picture at sheet (56, 32)"},
            {"a picture missing", "tile B\n" + Rows(16, 16, '~'), "no picture for cell code 'C'"},
            {"frame out of range", "frame 9\n" + Rows(16, 16, '.'), "numbered 0 to 8"},
        },
        [](const std::string& text) { BuildSheets(ParsePixelArt(text, "art", kPalette), "art"); });
}

TEST(SoundSource, MisspeltKeysAndBadValuesAreRejected) {
    ExpectFaults(
        {
            {"misspelt key", "sound a.wav\n tone len=0.1 freq=440 levle=1\nend\n",
             "s:2: unknown key 'levle'"},
            {"no frequency", "sound a.wav\n tone len=0.1\nend\n", "s:2: 'freq' is missing"},
            {"length not a number", "sound a.wav\n tone len=x freq=440\nend\n",
             "'len' needs a number"},
            {"no end", "sound a.wav\n tone len=0.1 freq=440\n", "s:1: sound without 'end'"},
        },
        [](const std::string& text) { ParseSounds(text, "s"); });
}

TEST(SoundSource, SynthesisIsNormalisedToThePeakAndFadedAtBothEnds) {
    const std::vector<SoundSpec> parsed =
        ParseSounds("sound a.wav rate=22050 peak=-6 fade=0.005\n"
                    "  tone len=0.2 wave=square freq=440 level=3\n"
                    "end\n",
                    "s");
    ASSERT_EQ(parsed.size(), 1u);
    const PcmSound pcm = Synthesise(parsed[0]);
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.samples.size(), 4410u);
    int peak = 0;
    for (std::int16_t s : pcm.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_NEAR(20.0 * std::log10(peak / 32767.0), -6.0, 0.05);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
    EXPECT_LT(std::abs(pcm.samples[10]), peak / 4) << "the fade-in has barely begun";
}

TEST(SoundSource, ATonePlacedInsideASoundStartsAndStopsWithoutAJump) {
    // The second tone has neither attack nor release and sits in the sound's middle.
    const std::vector<SoundSpec> parsed =
        ParseSounds("sound a.wav rate=44100 peak=-3\n"
                    "  tone at=0 len=0.3 wave=sine freq=100 level=0.01\n"
                    "  tone at=0.1 len=0.1 wave=square freq=1000 level=1\n"
                    "end\n",
                    "s");
    const PcmSound pcm = Synthesise(parsed[0]);
    const std::size_t start = 4410; // 0.1 s
    const std::size_t end = 8820;   // 0.2 s
    for (std::size_t i : {start, start + 1, end - 2, end - 1}) {
        EXPECT_LT(std::abs(pcm.samples[i]), 2000) << "sample " << i;
    }
}

const char* const kSongHeader = "title T\ntempo 120\nmeter 4/4\n";

TEST(SongSource, BarsMustFillTheMeterAndTracksMatch) {
    ExpectFaults(
        {
            {"short bar", "track A\n pattern p\n  | C4/4 C4/4 C4/4 | \n end\n play p\nend\n",
             "s:6: bar of 1440 ticks"},
            {"unknown pattern", "track A\n pattern p\n  | C4/1 |\n end\n play q\nend\n",
             "no pattern 'q'"},
            {"bad note", "track A\n pattern p\n  | H4/1 |\n end\nend\n", "bad note 'H4'"},
            {"bad drum", "track D\n channel 10\n pattern p\n  | boom/1 |\n end\nend\n",
             "unknown drum 'boom'"},
            {"unequal tracks",
             "track A\n pattern p\n  | C4/1 |\n end\n play p p\nend\n"
             "track B\n pattern p\n  | C4/1 |\n end\n play p\nend\n",
             "track 'B' is 1920 ticks long, the first 3840"},
        },
        [](const std::string& body) { ParseSong(kSongHeader + body, "s"); });
}

TEST(SongSource, NotesTiesChordsAndAccentsBecomeTimedNotes) {
    const Song song =
        ParseSong(std::string(kSongHeader) +
                      "track A\n velocity 80\n pattern p\n"
                      "  | C4+E4/4 -/4 r/8 G4/8! A#3/8. Bb3/16 |\n end\n play p p\nend\n",
                  "s");
    ASSERT_EQ(song.tracks.size(), 1u);
    const std::vector<SongNote>& n = song.tracks[0].notes;
    ASSERT_EQ(n.size(), 8u);
    EXPECT_EQ(n[0].keys, (std::vector<int>{60, 64}));
    EXPECT_EQ(n[0].length, 2 * kTicksPerQuarter) << "held by the tie";
    EXPECT_EQ(n[1].start, 2 * kTicksPerQuarter + kTicksPerQuarter / 2);
    EXPECT_EQ(n[1].velocity, 98) << "accented";
    EXPECT_EQ(n[2].keys, (std::vector<int>{58}));
    EXPECT_EQ(n[2].length, kTicksPerQuarter * 3 / 4) << "dotted";
    EXPECT_EQ(n[3].keys, (std::vector<int>{58}));
    EXPECT_EQ(n[4].start, 4 * kTicksPerQuarter) << "the second play follows the first";
    EXPECT_DOUBLE_EQ(song.Seconds(), 4.0);
}

} // namespace
} // namespace plimbo
