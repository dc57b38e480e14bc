// A 3 x 5 pixel bitmap font for the labels of the documentation picture.
#pragma once

#include "pixels/Surface.h"

#include <string_view>

namespace plimbo {

inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// Draws `text` with its top-left corner at (x, y), each font pixel a scale x scale square.
// Lower case is drawn as upper case; a character the font lacks is drawn as a blank.
void DrawText(Surface& image, int x, int y, std::string_view text, int scale, std::uint32_t colour);

} // namespace plimbo
