// The song: a readable note list parsed into timed notes, written as a format-1 Standard MIDI
// File with General MIDI instruments and drums on channel 10.
#pragma once

#include "tools/assetgen/BinaryFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kDrumChannel = 10; // General MIDI, counted from 1

struct SongNote {
    int start = 0;  // ticks from the song's start
    int length = 0; // ticks until the next event of its track (the gate shortens the sound)
    std::vector<int> keys;
    int velocity = 0;
};

struct SongTrack {
    std::string name;
    int channel = 1;   // 1..16
    int program = 1;   // General MIDI program, 1..128 (unused on the drum channel)
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    double gate = 0.9; // share of each note's length that sounds
    int velocity = 90;
    std::vector<SongNote> notes;
    int length = 0; // ticks
};

struct Song {
    std::string title;
    double tempo = 120.0; // quarter notes per minute
    int beatsPerBar = 4;
    int beatUnit = 4;
    std::vector<SongTrack> tracks;
    int length = 0; // ticks; every track is exactly this long

    double Seconds() const { return length / static_cast<double>(kTicksPerQuarter) * 60.0 / tempo; }
};

// Parses the note list (see assets/song.txt for the notation). Throws SourceError for an
// unknown word, a bar of the wrong length, an unknown pattern or tracks of unequal length.
Song ParseSong(std::string_view text, const std::string& source);

Bytes EncodeSmf(const Song& song);
void WriteSmf(const std::filesystem::path& path, const Song& song);

} // namespace plimbo
