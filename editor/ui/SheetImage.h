// The editor's sprite sheet built into the program, as pixels the view copies from.
#pragma once

#include "editor/core/PixelSurface.h"

#include <stdexcept>

class QImage;

namespace plimbo {

// The resource that holds the sheet.
inline constexpr const char* kSheetResource = ":/plimbo/EditorSheet.bmp";

// The pixels of any image, made opaque 32-bit.
PixelSurface SurfaceFromImage(const QImage& image);

// A copy of `surface` as an image, for the window system's own drawing (icons).
QImage ImageOf(const PixelSurface& surface);

// The built-in sheet, 80 x 160. Throws std::runtime_error when the program was built without
// it or it is not that size.
PixelSurface EmbeddedSheet();

} // namespace plimbo
