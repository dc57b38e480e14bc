// Where the grid's cells lie on the view's pixels: what the view hands to the tools, so that
// they read the pointer in cells and draw over cells without knowing the zoom or the scroll.
#pragma once

#include "editor/core/PixelSurface.h"

#include <algorithm>
#include <cmath>

namespace plimbo {

// A place on the grid in cells, fractions included: floor gives the cell, (2.5, 3.0) is the
// middle of the top edge of cell (2, 3). Scrolling and zooming do not move it.
struct CellPoint {
    double col = 0;
    double row = 0;

    int Col() const { return static_cast<int>(std::floor(col)); }
    int Row() const { return static_cast<int>(std::floor(row)); }
};

// A block of whole cells: left and top included, right and bottom excluded, as PixelRect.
struct CellBlock {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The block from one corner cell to the other, both included, in any order.
    static CellBlock Spanning(int col1, int row1, int col2, int row2) {
        return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2) + 1,
                std::max(row1, row2) + 1};
    }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int col, int row) const {
        return col >= left && col < right && row >= top && row < bottom;
    }
    CellBlock Intersected(const CellBlock& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

// Handed out by the view for its current scroll position and zoom; a copy does not follow
// later scrolling. The drawing area is view pixels 0..width-1 by 0..height-1.
struct ViewMapping {
    int cellPx = 16; // a cell's side in view pixels
    int originX = 0; // view pixel of the grid's top-left corner (<= 0 when scrolled)
    int originY = 0;
    int width = 0; // the drawing area
    int height = 0;

    bool InArea(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    CellPoint ToCells(double x, double y) const {
        return {(x - originX) / cellPx, (y - originY) / cellPx};
    }
    // The view pixels the block covers (which may lie partly or wholly outside the area).
    PixelRect RectOf(const CellBlock& b) const {
        return {originX + b.left * cellPx, originY + b.top * cellPx, originX + b.right * cellPx,
                originY + b.bottom * cellPx};
    }
    // The drawing area in cells, right and bottom edges excluded.
    struct Area {
        double left;
        double top;
        double right;
        double bottom;
    };
    Area AreaInCells() const {
        const CellPoint a = ToCells(0, 0);
        const CellPoint b = ToCells(width, height);
        return {a.col, a.row, b.col, b.row};
    }
    // The cells of which some part is in the drawing area.
    CellBlock VisibleCells() const {
        const Area a = AreaInCells();
        return {static_cast<int>(std::floor(a.left)), static_cast<int>(std::floor(a.top)),
                static_cast<int>(std::ceil(a.right)), static_cast<int>(std::ceil(a.bottom))};
    }
};

} // namespace plimbo
