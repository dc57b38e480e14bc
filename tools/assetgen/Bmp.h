// 24-bit uncompressed Windows bitmaps: the format of the game's and the editor's sheets.
#pragma once

#include "Image.h"

#include <filesystem>

namespace plimbo {

// Writes a bottom-up 24-bit BMP (BITMAPINFOHEADER, no compression, rows padded to 4 bytes).
// Throws std::runtime_error when the file cannot be written.
void WriteBmp(const std::filesystem::path& path, const Image& image);

// Reads an uncompressed 24-bit BMP, bottom-up or top-down. Throws std::runtime_error for
// anything else (other depths, compression, a short file).
Image ReadBmp(const std::filesystem::path& path);

} // namespace plimbo
