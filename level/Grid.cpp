// Making a grid, with the size checks every level goes through.
#include "level/Grid.h"

namespace plimbo {

Grid::Grid(Int16 lastCol, Int16 lastRow) {
    if (lastCol.Value() < 0 || lastRow.Value() < 0) {
        throw RuntimeFailure(FailureCode::SubscriptOutOfRange);
    }
    if (lastCol.Value() > kMaxGridIndex || lastRow.Value() > kMaxGridIndex) {
        throw RuntimeFailure(FailureCode::OutOfMemory, kLevelTooLargeText);
    }
    lastCol_ = lastCol;
    lastRow_ = lastRow;
    cells_.assign(static_cast<std::size_t>(Columns()) * static_cast<std::size_t>(Rows()), kEmpty);
}

std::string Grid::CellText(int col, int row) const {
    const std::uint8_t c = Cells(col, row);
    return c == kEmpty ? std::string() : std::string(1, static_cast<char>(c));
}

} // namespace plimbo
