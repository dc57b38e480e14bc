// The grid's cells written since a picture of the grid was last brought up to date.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace plimbo {

// Kept by the level's document and taken by the window after the view draws, so a picture that
// follows the grid (the overview strip) redraws the cells written and not the whole level.
// `whole` stands for a change that is no list of cells: a new size, a new or opened grid, an
// undo or redo, or more cells than redrawing them one by one is worth.
struct CellChanges {
    static constexpr std::size_t kMostCells = std::size_t{1} << 16;

    bool whole = false;
    std::vector<std::pair<int, int>> cells; // (col, row) as written; may repeat

    void Cell(int col, int row) {
        if (whole) {
            return;
        }
        if (cells.size() == kMostCells) {
            Whole();
            return;
        }
        cells.emplace_back(col, row);
    }
    void Whole() {
        whole = true;
        cells = {};
    }
    // Adds the changes taken later.
    void Add(const CellChanges& later) {
        if (later.whole) {
            Whole();
        }
        for (const auto& [col, row] : later.cells) {
            Cell(col, row);
        }
    }
};

} // namespace plimbo
