// A minimal PNG encoder (8-bit RGB or RGBA, one fixed-Huffman deflate block) for the
// documentation pictures and the launcher icons.
#pragma once

#include "BinaryFile.h"
#include "Image.h"

#include <filesystem>

namespace plimbo {

// Pixel layouts the encoder writes: 8-bit RGB, or 8-bit RGB with alpha.
enum class PngPixels : std::uint8_t { Rgb = 3, Rgba = 4 };

// The PNG file's bytes for a picture given as `width` x `height` pixels, row by row, each
// pixel 3 (RGB) or 4 (RGBA) bytes.
Bytes EncodePng(int width, int height, PngPixels layout, const Bytes& pixels);
// The PNG file's bytes for `image`.
Bytes EncodePng(const Image& image);
// Writes `image` as a PNG. Throws std::runtime_error on a write failure.
void WritePng(const std::filesystem::path& path, const Image& image);

} // namespace plimbo
