// A minimal PNG encoder (8-bit RGB or RGBA, one fixed-Huffman deflate block) for the
// documentation pictures and the launcher icons.
#pragma once

#include "pixels/ByteOrder.h"
#include "pixels/Surface.h"

#include <string>

namespace plimbo {

// Pixel layouts the encoder writes: 8-bit RGB, or 8-bit RGB with alpha.
enum class PngPixels : std::uint8_t { Rgb = 3, Rgba = 4 };

// The PNG file's bytes for a picture given as `width` x `height` pixels, row by row, each
// pixel 3 (RGB) or 4 (RGBA) bytes.
Bytes EncodePng(int width, int height, PngPixels layout, const Bytes& pixels);
// The PNG file's bytes for `picture`; with Rgba each pixel's AA is its opacity.
Bytes EncodePng(const Surface& picture, PngPixels layout = PngPixels::Rgb);
// Writes EncodePng(picture, layout) to `path`; false when the file cannot be written whole.
bool WritePngFile(const std::string& path, const Surface& picture,
                  PngPixels layout = PngPixels::Rgb);

} // namespace plimbo
