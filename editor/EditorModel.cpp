// The editor's commands on the grid, the scroll bars and the level files.
#include "editor/EditorModel.h"

#include "level/Catalogue.h"
#include "level/Failure.h"
#include "level/LevelFile.h"
#include "level/Paths.h"
#include "level/PlayerLevels.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace plimbo {
namespace {

// How far the bars reach: the view shows 18 whole columns, so the last one comes into view at
// W - 17. The height commands stop one row short of the last whole row (H - 14) while opening
// a file reaches it (H - 13); stored levels and their makers are used to both.
constexpr int kColumnsBeyondReach = 17;
constexpr int kRowsBeyondReachAfterResize = 14;
constexpr int kRowsBeyondReachAfterOpen = 13;

} // namespace

EditorModel::EditorModel(std::string levelFolder, WriteFn write)
    : levelFolder_(std::move(levelFolder)), write_(std::move(write)),
      grid_(Int16(kStartLastCol), Int16(kStartLastRow)) {
    DoAllBokser();
}

std::string EditorModel::LevelPath(const std::string& name) const {
    return EditorLevelPath(levelFolder_, name);
}

bool EditorModel::SetScrollValue(ScrollAxis axis, int value) {
    const ScrollBarState& bar = axis == ScrollAxis::Horizontal ? hScroll_ : vScroll_;
    const int held = std::clamp(value, 0, static_cast<int>(bar.Reach().Value()));
    if (held == bar.value.Value()) {
        return false;
    }
    SetValue(axis, Int16(held));
    return true;
}

void EditorModel::ChoosePalette(int index) {
    if (index >= 0 && index < kPaletteSize) {
        currentCode_ = static_cast<std::uint8_t>(PaletteCode(index));
    }
}

void EditorModel::SetHover(Int16 viewCol, Int16 viewRow) {
    hoverX_ = viewCol;
    hoverY_ = viewRow;
}

void EditorModel::DoAllBokser() {
    for (int r = 0; r < grid_.Rows(); ++r) {
        std::memset(grid_.RowData(r), code::kEmpty, static_cast<std::size_t>(grid_.Columns()));
    }
}

void EditorModel::NewLevel() {
    dirty_ = kTrue;
    grid_ = Grid(GridSize(0), GridSize(1));
    DoAllBokser();
    changed_ = false;
    levelName_.clear();
    SetMaximum(ScrollAxis::Horizontal, GridSize(0) - kColumnsBeyondReach);
}

void EditorModel::Remake(Int16 lastCol, Int16 lastRow) {
    Grid made(lastCol, lastRow);
    const int cols = std::min(made.Columns(), grid_.Columns());
    const int rows = std::min(made.Rows(), grid_.Rows());
    for (int r = 0; r < made.Rows(); ++r) {
        std::memset(made.RowData(r), code::kEmpty, static_cast<std::size_t>(made.Columns()));
    }
    for (int r = 0; r < rows; ++r) {
        std::memcpy(made.RowData(r), grid_.RowData(r), static_cast<std::size_t>(cols));
    }
    grid_ = std::move(made);
    changed_ = true;
}

bool EditorModel::AddColumn() {
    if (!CanAddColumn()) {
        return false;
    }
    Remake(GridSize(0) + 1, GridSize(1));
    command5Enabled_ = true;
    SetMaximum(ScrollAxis::Horizontal, GridSize(0) - kColumnsBeyondReach);
    return true;
}

bool EditorModel::RemoveColumn() {
    if (GridSize(0).Value() == 0) {
        return false;
    }
    // Only the last column goes; the grid keeps its other cells as they are.
    Remake(GridSize(0) - 1, GridSize(1));
    const Int16 maximum = GridSize(0) - kColumnsBeyondReach;
    SetMaximum(ScrollAxis::Horizontal, maximum);
    command5Enabled_ = maximum.Value() != 0;
    return true;
}

bool EditorModel::AddRow() {
    if (!CanAddRow()) {
        return false;
    }
    Remake(GridSize(0), GridSize(1) + 1);
    command5Enabled_ = true;
    SetMaximum(ScrollAxis::Vertical, GridSize(1) - kRowsBeyondReachAfterResize);
    return true;
}

bool EditorModel::RemoveRow() {
    if (GridSize(1).Value() == 0) {
        return false;
    }
    Remake(GridSize(0), GridSize(1) - 1);
    command5Enabled_ = true;
    SetMaximum(ScrollAxis::Vertical, GridSize(1) - kRowsBeyondReachAfterResize);
    return true;
}

FileOutcome EditorModel::SaveLevel(const std::string& name) {
    try {
        AtomicWriteFile(EditorSavePath(levelFolder_, name), FormatLevel(grid_), write_);
    } catch (const RuntimeFailure& failure) {
        return {false, failure.Text()};
    }
    dirty_ = kFalse;
    changed_ = false;
    levelName_ = name;
    return {};
}

FileOutcome EditorModel::LoadLevel(const std::string& name) {
    // Read into a grid of its own: a file that fails half-way must not cost the level shown.
    Grid read;
    try {
        ReadLevel(EditorOpenPath(levelFolder_, name), read);
    } catch (const RuntimeFailure& failure) {
        return {false, failure.Text()};
    }
    grid_ = std::move(read);
    changed_ = false;
    levelName_ = name;
    SetValue(ScrollAxis::Horizontal, Int16(0));
    SetMaximum(ScrollAxis::Horizontal, GridSize(0) - kColumnsBeyondReach);
    SetValue(ScrollAxis::Vertical, Int16(0));
    SetMaximum(ScrollAxis::Vertical, GridSize(1) - kRowsBeyondReachAfterOpen);
    return {};
}

std::optional<PointerCell> EditorModel::PointerTest(double x, double y) const {
    if (!(x >= 0.0) || !(y >= 0.0)) {
        return std::nullopt;
    }
    // In double until the grid bounds have been checked: the pointer may be anywhere.
    const double sx = std::floor(x / kCellPx);
    const double sy = std::floor(y / kCellPx);
    const double col = sx + hScroll_.value.Value();
    const double row = sy + vScroll_.value.Value();
    if (col > GridSize(0).Value() || row > GridSize(1).Value()) {
        return std::nullopt;
    }
    return PointerCell{Int16(static_cast<int>(sx)), Int16(static_cast<int>(sy)),
                       Int16(static_cast<int>(col)), Int16(static_cast<int>(row))};
}

bool EditorModel::Paint(Int16 col, Int16 row) {
    if (grid_.Cells(col.Value(), row.Value()) == currentCode_) {
        return false;
    }
    grid_.SetCell(col.Value(), row.Value(), currentCode_);
    changed_ = true;
    return true;
}

void EditorModel::SetMaximum(ScrollAxis axis, Int16 maximum) {
    ScrollBarState& bar = axis == ScrollAxis::Horizontal ? hScroll_ : vScroll_;
    bar.maximum = maximum;
    // A bar cannot stand beyond its end: the view follows it back.
    if (bar.value > bar.Reach()) {
        SetValue(axis, bar.Reach());
    }
}

void EditorModel::SetValue(ScrollAxis axis, Int16 value) {
    if (axis == ScrollAxis::Horizontal) {
        hScroll_.value = value;
        scrollX_ = Int16(-kCellPx) * value;
    } else {
        vScroll_.value = value;
        scrollY_ = Int16(-kCellPx) * value;
    }
}

} // namespace plimbo
