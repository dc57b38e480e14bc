// A minimal PNG encoder (8-bit RGB, one fixed-Huffman deflate block) for the documentation
// picture.
#pragma once

#include "BinaryFile.h"
#include "Image.h"

#include <filesystem>

namespace plimbo {

// The PNG file's bytes for `image`.
Bytes EncodePng(const Image& image);
// Writes `image` as a PNG. Throws std::runtime_error on a write failure.
void WritePng(const std::filesystem::path& path, const Image& image);

} // namespace plimbo
