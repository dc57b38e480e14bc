// Clipped fills, copies and outlines on a pixel buffer.
#include "editor/core/PixelSurface.h"

#include <algorithm>

namespace plimbo {

PixelRect PixelRect::Intersected(const PixelRect& o) const {
    PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    return r.IsEmpty() ? PixelRect{} : r;
}

PixelRect PixelRect::United(const PixelRect& o) const {
    if (IsEmpty()) {
        return o;
    }
    if (o.IsEmpty()) {
        return *this;
    }
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

PixelSurface::PixelSurface(int width, int height, Pixel fill)
    : picture_(width, height, fill), clip_{0, 0, width, height} {}

void PixelSurface::Fill(const PixelRect& rect, Pixel p) {
    const PixelRect r = rect.Intersected(clip_);
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(picture_.Row(y) + r.left, r.Width(), p);
    }
}

void PixelSurface::Blit(int x, int y, int w, int h, const PixelSurface& src, int srcX, int srcY,
                        RasterOp op) {
    // The block in destination coordinates, cut to what both surfaces hold.
    const PixelRect wanted{x, y, x + w, y + h};
    const PixelRect fromSource{x - srcX, y - srcY, x - srcX + src.Width(), y - srcY + src.Height()};
    const PixelRect r = wanted.Intersected(clip_).Intersected(fromSource);
    for (int dy = r.top; dy < r.bottom; ++dy) {
        Pixel* d = picture_.Row(dy) + r.left;
        const Pixel* s = src.picture_.Row(dy - y + srcY) + (r.left - x + srcX);
        if (op == RasterOp::Copy) {
            std::copy_n(s, r.Width(), d);
        } else {
            for (int i = 0; i < r.Width(); ++i) {
                d[i] &= s[i];
            }
        }
    }
}

void PixelSurface::Outline(int x1, int y1, int x2, int y2, Pixel p) {
    Fill({x1, y1, x2 + 1, y1 + 1}, p);
    Fill({x1, y2, x2 + 1, y2 + 1}, p);
    Fill({x1, y1, x1 + 1, y2 + 1}, p);
    Fill({x2, y1, x2 + 1, y2 + 1}, p);
}

} // namespace plimbo
