// The start-up slide of the window from below the screen's bottom edge to its place.
#pragma once

#include <functional>

namespace plimbo {

inline constexpr int kTwipsPerPixel = 15;

// What the slide needs from the window system. Positions are in twips; the window itself
// lies on whole pixels, so a top read back is a multiple of kTwipsPerPixel.
struct SlideWindow {
    std::function<int()> screenHeightTwips;
    std::function<int()> topTwips;
    std::function<void(int twips)> setTopTwips;
    std::function<void()> show;
    std::function<void()> yield; // lets the window system run: repaints, clicks, closing
    std::function<bool()> stillShown;
};

// Places the window's top just below the screen (the screen height plus the inner height in
// pixels, taken as twips), shows it, then moves it up 120 twips at a time, yielding after each
// step, while its top is below half the screen height less the inner height. Both sides are read
// anew at each step. Stops early when the window is closed or a window manager keeps it from
// moving. Returns the number of steps.
int SlideIn(const SlideWindow& window, int innerHeightPx);

} // namespace plimbo
