// An RGB picture held in memory: the common currency of the sheet, poster and file writers.
#pragma once

#include <cstdint>
#include <vector>

namespace plimbo {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kKeyWhite{255, 255, 255};
inline constexpr Rgb kSkyCyan{0, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// A width x height grid of pixels, row by row from the top. Owns its pixels; copies freely.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Callers keep x and y inside the picture; out-of-range access is a programming error.
    Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgb colour) { pixels_[Index(x, y)] = colour; }

    // Each pixel becomes a factor x factor square (nearest neighbour).
    Image Scaled(int factor) const;
    // Copies `source` whole with its top-left corner at (x, y); parts outside are dropped.
    void Paste(const Image& source, int x, int y);
    void FillRect(int x, int y, int w, int h, Rgb colour);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

} // namespace plimbo
