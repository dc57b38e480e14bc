// Scaling, pasting and filling of in-memory pictures.
#include "Image.h"

namespace plimbo {

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Image Image::Scaled(int factor) const {
    Image out(width_ * factor, height_ * factor, Rgb{});
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            out.Set(x, y, At(x / factor, y / factor));
        }
    }
    return out;
}

void Image::Paste(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            if (dx >= 0 && dy >= 0 && dx < width_ && dy < height_) {
                Set(dx, dy, source.At(sx, sy));
            }
        }
    }
}

void Image::FillRect(int x, int y, int w, int h, Rgb colour) {
    for (int dy = y; dy < y + h; ++dy) {
        for (int dx = x; dx < x + w; ++dx) {
            if (dx >= 0 && dy >= 0 && dx < width_ && dy < height_) {
                Set(dx, dy, colour);
            }
        }
    }
}

} // namespace plimbo
