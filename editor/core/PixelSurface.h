// The editor's drawing on a picture of the picture library: the view's pixels and the sprite
// sheet. Qt sees these pixels only at the window's edge (SheetImage, ViewCanvas).
#pragma once

#include "pixels/Surface.h"

#include <cstdint>

namespace plimbo {

// 0xFFRRGGBB, the layout of an opaque 32-bit image on the screen (Qt's RGB32).
using Pixel = std::uint32_t;

inline constexpr Pixel kOpaque = 0xFF000000u;

constexpr Pixel Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return kOpaque | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}

// Left and top included, right and bottom excluded (the convention of a filled rectangle).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    PixelRect Intersected(const PixelRect& o) const;
    PixelRect United(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// How a copied pixel meets the pixel it lands on.
enum class RasterOp {
    Copy, // the source replaces the destination
    And,  // the destination becomes destination AND source
};

// Every drawing operation is clipped to the surface and to its clip rectangle, so callers may
// pass positions anywhere, also far outside.
class PixelSurface {
public:
    PixelSurface() = default;
    PixelSurface(int width, int height, Pixel fill);

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    PixelRect Bounds() const { return {0, 0, picture_.width, picture_.height}; }
    // The pixels drawn so far.
    const Surface& Picture() const { return picture_; }
    // Rows top to bottom, Width() pixels each, no padding.
    const Pixel* Data() const { return picture_.pixels.data(); }
    Pixel* Data() { return picture_.pixels.data(); }

    // The caller keeps (x, y) inside Bounds().
    Pixel At(int x, int y) const { return picture_.At(x, y); }
    void Set(int x, int y, Pixel p) { picture_.At(x, y) = p; }

    // Limits all later drawing to `clip` (within the bounds) until ResetClip.
    void SetClip(const PixelRect& clip) { clip_ = clip.Intersected(Bounds()); }
    void ResetClip() { clip_ = Bounds(); }

    void Fill(const PixelRect& rect, Pixel p);
    // Copies the w x h block at (srcX, srcY) of `src` to (x, y); parts outside either surface
    // are left out.
    void Blit(int x, int y, int w, int h, const PixelSurface& src, int srcX, int srcY, RasterOp op);
    // A one-pixel outline whose corners (x1, y1) and (x2, y2) are both part of it.
    void Outline(int x1, int y1, int x2, int y2, Pixel p);

    friend bool operator==(const PixelSurface& a, const PixelSurface& b) {
        return a.picture_.width == b.picture_.width && a.picture_.height == b.picture_.height &&
               a.picture_.pixels == b.picture_.pixels;
    }

private:
    Surface picture_;
    PixelRect clip_;
};

} // namespace plimbo
