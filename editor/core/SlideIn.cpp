// The slide-in loop.
#include "editor/core/SlideIn.h"

namespace plimbo {
namespace {

constexpr int kStepTwips = 120;

} // namespace

int SlideIn(const SlideWindow& window, int innerHeightPx) {
    window.setTopTwips(window.screenHeightTwips() + innerHeightPx);
    window.show();
    int steps = 0;
    int top = window.topTwips();
    while (window.stillShown() &&
           top > window.screenHeightTwips() / 2 - kTwipsPerPixel * innerHeightPx) {
        window.setTopTwips(top - kStepTwips);
        ++steps;
        window.yield();
        const int now = window.topTwips();
        if (now >= top) {
            break;
        }
        top = now;
    }
    return steps;
}

} // namespace plimbo
