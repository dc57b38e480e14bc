// The whole level drawn small for the overview strip, and where it lies in the strip.
#pragma once

#include "editor/core/CellPictures.h"
#include "level/Grid.h"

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

// One pixel a cell, each the mean colour of the cell's picture.
PixelSurface OverviewPicture(const Grid& grid, const CellPictureBook& pictures);

} // namespace plimbo
