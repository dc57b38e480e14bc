// Little- and big-endian byte packing for the binary file writers (BMP, WAV, MIDI, PNG).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace plimbo {

using Bytes = std::vector<std::uint8_t>;

void PutLe16(Bytes& out, std::uint32_t value);
void PutLe32(Bytes& out, std::uint32_t value);
void PutBe16(Bytes& out, std::uint32_t value);
void PutBe32(Bytes& out, std::uint32_t value);
void PutText(Bytes& out, std::string_view text);

std::uint32_t GetLe16(const Bytes& in, std::size_t at);
std::uint32_t GetLe32(const Bytes& in, std::size_t at);

// Writes the whole file or throws std::runtime_error naming it.
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);
// Reads the whole file or throws std::runtime_error naming it.
Bytes ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

} // namespace plimbo
