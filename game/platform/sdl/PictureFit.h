// Where the 640 x 480 picture goes on the window, and how big a window to open.
#pragma once

namespace plimbo {

// A rectangle in output pixels, `w` x `h` at (x, y).
struct FitRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const FitRect&, const FitRect&) = default;
};

// The picture of `pictureW` x `pictureH` on an output of `outW` x `outH`: scaled by the
// largest whole factor that fits and centred (the rest stays black). An output smaller than
// the picture gets it shrunk to fit, keeping its shape, so nothing is cut off.
FitRect FitPicture(int pictureW, int pictureH, int outW, int outH);

// The whole factor for a window on a desktop area of `areaW` x `areaH`: the largest that
// fits, at least 1.
int WindowScale(int pictureW, int pictureH, int areaW, int areaH);

} // namespace plimbo
