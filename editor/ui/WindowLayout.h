// Where every control of the editor's window lies, in pixels of its inner area.
#pragma once

#include <optional>

namespace plimbo::layout {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kInnerWidth = 468;
inline constexpr int kInnerHeight = 275;

inline constexpr Box kViewBox{8, 8, 305, 241};
inline constexpr Box kRowBar{313, 8, 17, 241};
inline constexpr Box kColumnBar{8, 250, 305, 17};
inline constexpr Box kPalette{336, 8, 121, 21};
inline constexpr Box kNameBox{336, 56, 121, 19};
inline constexpr Box kSaveButton{336, 80, 121, 17};         // "Lagre"
inline constexpr Box kOpenButton{336, 96, 121, 17};         // "Åpne"
inline constexpr Box kAddColumnButton{336, 136, 25, 25};    // "+" width
inline constexpr Box kWidthLabel{368, 144, 57, 17};         // "Width"
inline constexpr Box kRemoveColumnButton{432, 136, 25, 25}; // "-" width
inline constexpr Box kAddRowButton{336, 184, 25, 25};       // "+" height
inline constexpr Box kHeightLabel{368, 192, 57, 17};        // "Height"
inline constexpr Box kRemoveRowButton{432, 184, 25, 25};    // "-" height
inline constexpr Box kNewButton{336, 240, 121, 25};         // "Ny"
// The etched separator above "Ny": a grey line over a white one, 120 pixels long.
inline constexpr Box kSeparator{336, 232, 120, 2};

// The sunken border of the view on each side; the drawing area lies inside it.
inline constexpr int kViewBorder = 2;

// A window made larger than the first size: the view and its bars take the extra room, the
// right-hand column moves along the right edge. Past a threshold the window also shows a
// palette panel (wider) and a status line and the overview strip (taller); below it the view
// grows by exactly as much as the window.
inline constexpr int kPanelFromGrowth = 160;
inline constexpr int kPanelWidth = 84;
inline constexpr int kPanelGap = 6;
inline constexpr int kStatusFromGrowth = 60;
inline constexpr int kStatusHeight = 16;
inline constexpr int kOverviewFromGrowth = 160;
inline constexpr int kOverviewHeight = 80;
inline constexpr int kStripGap = 3;

struct Arrangement {
    Box view;
    Box rowBar;
    Box columnBar;
    int rightShift = 0; // how far the right-hand column lies right of its first place
    std::optional<Box> palettePanel;
    std::optional<Box> overview;
    std::optional<Box> status;
};

// Where everything lies in an inner area of `width` x `height` (held at the first size or
// more); `overviewWanted` is the level maker's choice (M) to show the strip where it fits.
constexpr Arrangement Arrange(int width, int height, bool overviewWanted) {
    const int dx = width > kInnerWidth ? width - kInnerWidth : 0;
    const int dy = height > kInnerHeight ? height - kInnerHeight : 0;
    Arrangement a{};
    a.rightShift = dx;
    const bool panel = dx >= kPanelFromGrowth;
    const bool status = dy >= kStatusFromGrowth;
    const bool overview = overviewWanted && dy >= kOverviewFromGrowth;
    const int viewDx = dx - (panel ? kPanelWidth + kPanelGap : 0);
    const int viewDy = dy - (status ? kStatusHeight + kStripGap : 0) -
                       (overview ? kOverviewHeight + kStripGap : 0);
    a.view = {kViewBox.left, kViewBox.top, kViewBox.width + viewDx, kViewBox.height + viewDy};
    a.rowBar = {kRowBar.left + viewDx, kRowBar.top, kRowBar.width, kRowBar.height + viewDy};
    a.columnBar = {kColumnBar.left, kColumnBar.top + viewDy, kColumnBar.width + viewDx,
                   kColumnBar.height};
    const int fullWidth = a.rowBar.left + a.rowBar.width - kViewBox.left;
    int below = a.columnBar.top + a.columnBar.height + kStripGap;
    if (overview) {
        a.overview = Box{kViewBox.left, below, fullWidth, kOverviewHeight};
        below += kOverviewHeight + kStripGap;
    }
    if (status) {
        a.status = Box{kViewBox.left, below, fullWidth, kStatusHeight};
    }
    if (panel) {
        a.palettePanel = Box{a.rowBar.left + a.rowBar.width + kPanelGap, kViewBox.top, kPanelWidth,
                             a.columnBar.top + a.columnBar.height - kViewBox.top};
    }
    return a;
}

} // namespace plimbo::layout
