// Reading a sheet's BMP file for the game; shared by the headless and the desktop platform.
#pragma once

#include "pixels/Surface.h"

#include <string>

namespace plimbo {

// Sheet files are refused beyond this many pixels a side, before their pixels are read: four
// times the largest side of a game sheet, ample for a sheet drawn at a finer scale.
inline constexpr int kLargestPictureSide = 1280;

// Loads the BMP at `path` (24 or 32 bits a pixel) as 0x00RRGGBB pixels. Throws StartupError
// when it cannot: "Ting.bmp not found in DIR" for a missing file, otherwise a text naming the
// file and what is wrong with it (not a regular file, damaged, too large, cut short).
Surface LoadBitmapFile(const std::string& path);

} // namespace plimbo
