// RIFF WAVE files of 16-bit mono PCM: the format of the game's sound effects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plimbo {

struct PcmSound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // mono
};

// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const PcmSound& sound);
// Reads a 16-bit mono PCM WAV (fmt and data chunks, other chunks skipped); throws otherwise.
PcmSound ReadWav(const std::filesystem::path& path);

} // namespace plimbo
