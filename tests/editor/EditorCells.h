// Where the editor's tests click and what they paint: the view's cell side and the palette
// places of the codes they use ("A" + i for the letters, then the digits "0" to "4").
#pragma once

namespace plimbo::test {

inline constexpr int kCell = 16; // a cell's side in the view, in pixels

inline constexpr int kPaletteB = 1;
inline constexpr int kPaletteC = 2;
inline constexpr int kPaletteY = 24;
inline constexpr int kPaletteZ = 25;
inline constexpr int kPalette3 = 29;

} // namespace plimbo::test
