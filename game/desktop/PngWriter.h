// Writing an icon as a PNG file (8-bit RGBA), for the launcher icons.
#pragma once

#include "game/platform/sdl/IconArt.h"

#include <string>

namespace plimbo {

// The PNG bytes of `icon`.
std::string PngBytes(const IconImage& icon);
// Writes them to `path`; false when the file cannot be written.
bool WritePng(const std::string& path, const IconImage& icon);

} // namespace plimbo
