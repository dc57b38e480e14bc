// Applying and taking back strokes and resizes on the grid.
#include "editor/core/EditCommands.h"

#include "level/Catalogue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plimbo {
namespace {

// The grid made anew at the new size: every cell "A", then the old cells copied back where
// they still fit.
Grid Resized(const Grid& old, int lastCol, int lastRow) {
    Grid made{Int16(lastCol), Int16(lastRow)};
    const int cols = std::min(made.Columns(), old.Columns());
    const int rows = std::min(made.Rows(), old.Rows());
    for (int r = 0; r < made.Rows(); ++r) {
        std::memset(made.RowData(r), code::kEmpty, static_cast<std::size_t>(made.Columns()));
    }
    for (int r = 0; r < rows; ++r) {
        std::memcpy(made.RowData(r), old.RowData(r), static_cast<std::size_t>(cols));
    }
    return made;
}

} // namespace

EditCommand::EditCommand(Grid& grid, StepList& steps) : grid_(grid), steps_(steps) {
    steps_.push_back(this);
}

EditCommand::~EditCommand() {
    steps_.erase(std::find(steps_.begin(), steps_.end(), this));
}

void EditCommand::Drop() {
    Forget();
    setObsolete(true);
}

void StrokeCommand::Record(int col, int row, std::uint8_t before, std::uint8_t after) {
    changes_.push_back(
        {static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(row), before, after});
}

void StrokeCommand::undo() {
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        grid_.SetCell(it->col, it->row, it->before);
    }
    painted_ = false;
}

void StrokeCommand::redo() {
    if (std::exchange(painted_, true)) {
        return;
    }
    for (const CellChange& c : changes_) {
        grid_.SetCell(c.col, c.row, c.after);
    }
}

std::size_t StrokeCommand::Bytes() const {
    return changes_.capacity() * sizeof(CellChange);
}

ResizeCommand::ResizeCommand(Grid& grid, StepList& steps, ResizeKind kind)
    : EditCommand(grid, steps), kind_(kind) {}

ResizeAxis ResizeCommand::Axis() const {
    return kind_ == ResizeKind::AddColumn || kind_ == ResizeKind::RemoveColumn ? ResizeAxis::Columns
                                                                               : ResizeAxis::Rows;
}

void ResizeCommand::redo() {
    const int w = grid_.GridSize(0).Value();
    const int h = grid_.GridSize(1).Value();
    switch (kind_) {
    case ResizeKind::AddColumn:
        grid_ = Resized(grid_, w + 1, h);
        break;
    case ResizeKind::AddRow:
        grid_ = Resized(grid_, w, h + 1);
        break;
    case ResizeKind::RemoveColumn:
        removed_.resize(static_cast<std::size_t>(grid_.Rows()));
        for (int r = 0; r < grid_.Rows(); ++r) {
            removed_[static_cast<std::size_t>(r)] = grid_.Cells(w, r);
        }
        grid_ = Resized(grid_, w - 1, h);
        break;
    case ResizeKind::RemoveRow:
        removed_.assign(grid_.RowData(h), grid_.RowData(h) + grid_.Columns());
        grid_ = Resized(grid_, w, h - 1);
        break;
    }
}

void ResizeCommand::undo() {
    const int w = grid_.GridSize(0).Value();
    const int h = grid_.GridSize(1).Value();
    switch (kind_) {
    case ResizeKind::AddColumn:
        grid_ = Resized(grid_, w - 1, h);
        break;
    case ResizeKind::AddRow:
        grid_ = Resized(grid_, w, h - 1);
        break;
    case ResizeKind::RemoveColumn:
        grid_ = Resized(grid_, w + 1, h);
        for (int r = 0; r < grid_.Rows(); ++r) {
            grid_.SetCell(w + 1, r, removed_[static_cast<std::size_t>(r)]);
        }
        break;
    case ResizeKind::RemoveRow:
        grid_ = Resized(grid_, w, h + 1);
        std::memcpy(grid_.RowData(h + 1), removed_.data(), removed_.size());
        break;
    }
}

ReshapeCommand::ReshapeCommand(Grid& grid, StepList& steps, int columns, int rows,
                               GrowSide horizontal, GrowSide vertical)
    : EditCommand(grid, steps), columns_(columns), rows_(rows), horizontal_(horizontal),
      vertical_(vertical) {}

std::size_t ReshapeCommand::Bytes() const {
    return static_cast<std::size_t>(std::max(before_.Columns(), 0)) *
           static_cast<std::size_t>(std::max(before_.Rows(), 0));
}

void ReshapeCommand::redo() {
    before_ = grid_;
    Grid made{Int16(columns_ - 1), Int16(rows_ - 1)};
    // Growing at the start moves every old cell along by what was added there.
    const int shiftC = horizontal_ == GrowSide::Start ? columns_ - before_.Columns() : 0;
    const int shiftR = vertical_ == GrowSide::Start ? rows_ - before_.Rows() : 0;
    for (int r = 0; r < made.Rows(); ++r) {
        for (int c = 0; c < made.Columns(); ++c) {
            const int oc = c - shiftC;
            const int orow = r - shiftR;
            made.SetCell(c, r, before_.Contains(oc, orow) ? before_.Cells(oc, orow) : code::kEmpty);
        }
    }
    grid_ = std::move(made);
}

void ReshapeCommand::undo() {
    grid_ = std::move(before_);
    before_ = Grid();
}

} // namespace plimbo
