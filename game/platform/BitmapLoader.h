// Reading a BMP file into a 32-bit surface; shared by the headless and the desktop platform.
#pragma once

#include "game/render/Surface.h"

#include <string>

namespace plimbo {

// Loads the BMP at `path` (any bit depth SDL reads) as 0x00RRGGBB pixels. Throws StartupError
// naming the file when it is missing or not a readable bitmap.
Surface LoadBitmapFile(const std::string& path);

} // namespace plimbo
