// Whole binary files in and out for the asset tool, and reading packed values back.
#pragma once

#include "pixels/ByteOrder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace plimbo {

// Throw std::runtime_error when `at` lies past the end.
std::uint32_t GetLe16(const Bytes& in, std::size_t at);
std::uint32_t GetLe32(const Bytes& in, std::size_t at);

// Writes the whole file or throws std::runtime_error naming it.
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);
// Reads the whole file or throws std::runtime_error naming it.
Bytes ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

} // namespace plimbo
