// Whole-factor scaling and centring of the game's picture.
#include "game/platform/sdl/PictureFit.h"

#include <algorithm>

namespace plimbo {

FitRect FitPicture(int pictureW, int pictureH, int outW, int outH) {
    if (pictureW <= 0 || pictureH <= 0 || outW <= 0 || outH <= 0) {
        return {};
    }
    FitRect r;
    const int factor = std::min(outW / pictureW, outH / pictureH);
    if (factor >= 1) {
        r.w = pictureW * factor;
        r.h = pictureH * factor;
    } else if (outW * pictureH <= outH * pictureW) {
        // Narrower than the picture's shape: the width decides.
        r.w = outW;
        r.h = std::max(1, outW * pictureH / pictureW);
    } else {
        r.h = outH;
        r.w = std::max(1, outH * pictureW / pictureH);
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

int WindowScale(int pictureW, int pictureH, int areaW, int areaH) {
    if (pictureW <= 0 || pictureH <= 0) {
        return 1;
    }
    return std::max(1, std::min(areaW / pictureW, areaH / pictureH));
}

} // namespace plimbo
