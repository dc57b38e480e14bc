// A 32-bit picture in memory: the game's back buffer and sheets, the editor's pictures, the
// icons and the asset tool's pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace plimbo {

// Pixels are 0xAARRGGBB, row by row from the top, `width` to a row. The game's pictures keep
// AA at 0 and never read it; the editor's are opaque (0xFF), as Qt's RGB32 images are; an
// icon's AA is its opacity.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    // Callers keep x and y inside the picture.
    std::uint32_t& At(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // The first pixel of row y.
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * Stride();
    }
    std::size_t Stride() const { return static_cast<std::size_t>(width); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The colour parts of a pixel.
constexpr std::uint32_t RgbPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | std::uint32_t{b};
}
constexpr std::uint8_t RedOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t GreenOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t BlueOf(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
constexpr std::uint8_t AlphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

// Each pixel becomes a factor x factor square (nearest neighbour).
Surface Scaled(const Surface& source, int factor);
// The w x h block at (x, y); parts outside `source` are 0.
Surface Crop(const Surface& source, int x, int y, int w, int h);
// Copies `source` whole with its top-left corner at (x, y); parts outside `onto` are dropped.
void Paste(Surface& onto, const Surface& source, int x, int y);
// Fills the part of the w x h block at (x, y) that lies on `onto`.
void FillRect(Surface& onto, int x, int y, int w, int h, std::uint32_t colour);

} // namespace plimbo
