// The level grid `Cells` with its size `GridSize`: one byte a cell, indexed (column, row).
#pragma once

#include "base/Int16.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plimbo {

// Largest last index either program accepts. Larger grids cannot be shown or played (the game's
// 16-bit pixel positions end at row and column 1023, the editor's view at index 2047), so a
// header above it is refused before any memory is taken.
inline constexpr int kMaxGridIndex = 2047;

class Grid {
public:
    // A cell that no character of a file reached (shown as nothing, written as "A"). No cell
    // code and no character read from a file has this value: a NUL byte reads as empty too.
    static constexpr std::uint8_t kEmpty = 0;

    // No cells; GridSize is -1, -1. The state before any level was made.
    Grid() = default;

    // Columns 0..lastCol and rows 0..lastRow, all empty. A negative index is failure 9, one
    // above kMaxGridIndex failure 7 (the codes: docs/architecture.md).
    Grid(Int16 lastCol, Int16 lastRow);

    // GridSize(0) = W, the last column index; GridSize(1) = H, the last row index.
    Int16 GridSize(int dimension) const { return dimension == 0 ? lastCol_ : lastRow_; }
    int Columns() const { return lastCol_.Value() + 1; }
    int Rows() const { return lastRow_.Value() + 1; }

    bool Contains(int col, int row) const {
        return col >= 0 && row >= 0 && col <= lastCol_.Value() && row <= lastRow_.Value();
    }

    // Cells(col, row). The caller keeps (col, row) inside the grid; Contains() tells.
    std::uint8_t Cells(int col, int row) const { return cells_[Index(col, row)]; }
    void SetCell(int col, int row, std::uint8_t code) { cells_[Index(col, row)] = code; }
    bool IsEmpty(int col, int row) const { return Cells(col, row) == kEmpty; }
    // The cells of one row, columns 0..W in order: for bulk reading and writing.
    std::uint8_t* RowData(int row) { return cells_.data() + Index(0, row); }
    const std::uint8_t* RowData(int row) const { return cells_.data() + Index(0, row); }

    // The cell as text: one character, or "" for an empty cell.
    std::string CellText(int col, int row) const;

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    std::size_t Index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns()) +
               static_cast<std::size_t>(col);
    }

    Int16 lastCol_ = -1;
    Int16 lastRow_ = -1;
    std::vector<std::uint8_t> cells_;
};

} // namespace plimbo
