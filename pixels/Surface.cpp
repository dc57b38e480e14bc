// Scaling, cropping, pasting and filling of pictures.
#include "pixels/Surface.h"

namespace plimbo {

Surface Scaled(const Surface& source, int factor) {
    Surface out(source.width * factor, source.height * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.At(x, y) = source.At(x / factor, y / factor);
        }
    }
    return out;
}

Surface Crop(const Surface& source, int x, int y, int w, int h) {
    Surface out(w, h);
    Paste(out, source, -x, -y);
    return out;
}

void Paste(Surface& onto, const Surface& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            if (onto.Contains(x + sx, y + sy)) {
                onto.At(x + sx, y + sy) = source.At(sx, sy);
            }
        }
    }
}

void FillRect(Surface& onto, int x, int y, int w, int h, std::uint32_t colour) {
    for (int dy = y; dy < y + h; ++dy) {
        for (int dx = x; dx < x + w; ++dx) {
            if (onto.Contains(dx, dy)) {
                onto.At(dx, dy) = colour;
            }
        }
    }
}

} // namespace plimbo
