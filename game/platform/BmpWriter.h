// Writing a surface as a 24-bit BMP file: the headless runner's --shot pictures.
#pragma once

#include "game/render/Surface.h"

#include <string>

namespace plimbo {

// Writes `picture` to `path` as an uncompressed 24-bit bottom-up BMP. False when the file
// cannot be written.
bool WriteBmpFile(const std::string& path, const Surface& picture);

} // namespace plimbo
