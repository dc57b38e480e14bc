// The whole level drawn small for the overview strip, and where it lies in the strip.
#pragma once

#include "editor/core/CellChanges.h"
#include "editor/core/CellPictures.h"
#include "level/Grid.h"

#include <array>
#include <cstdint>

namespace plimbo {

// A level of `columns` x `rows` cells fitted into a strip of `width` x `height` pixels, cells
// kept square and the level centred; a cell may be smaller than a pixel.
struct OverviewFit {
    double cellPx = 1;
    double left = 0;
    double top = 0;

    static OverviewFit Of(int columns, int rows, int width, int height);
    // The cell under strip position (x, y), held inside the level.
    std::pair<int, int> CellAt(double x, double y, int columns, int rows) const;
};

// The whole level, one pixel a cell, each the mean colour of the cell's picture. Made whole
// once, then kept up to date cell by cell, so painting costs the painted cells and not the
// level's size. Owned by the overview strip, used on the window's thread.
class OverviewPicture {
public:
    // Every cell of `grid` again (the pictures may be new too).
    void DrawAll(const Grid& grid, const CellPictureBook& pictures);
    // The cells listed (those outside the grid are skipped), or all of them when
    // `changes.whole`.
    void Draw(const Grid& grid, const CellPictureBook& pictures, const CellChanges& changes);
    const PixelSurface& Pixels() const { return pixels_; }

private:
    Pixel ColourOf(std::uint8_t code, const CellPictureBook& pictures);

    PixelSurface pixels_{1, 1, kViewBackground};
    std::array<Pixel, 256> meanOf_{};
    std::array<bool, 256> known_{};
};

} // namespace plimbo
