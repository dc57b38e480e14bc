// A 32-bit picture in memory: the game's back buffer and sheets, the editor's view, the icons
// and the asset tool's pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace plimbo {

// Pixels are 0xAARRGGBB, row by row from the top, `width` to a row. The game's pictures keep
// AA at 0 and never read it; an icon's AA is its opacity.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    std::uint32_t& At(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace plimbo
