// The editor's commands on the grid, the scroll bars and the level files.
#include "editor/core/EditorModel.h"

#include "level/Catalogue.h"

#include <algorithm>
#include <cmath>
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
    : document_(std::move(levelFolder), std::move(write), Int16(kStartLastCol),
                Int16(kStartLastRow)) {}

bool EditorModel::SetScrollValue(ScrollAxis axis, int value) {
    const ScrollBarState& bar = axis == ScrollAxis::Horizontal ? hScroll_ : vScroll_;
    const int held = std::clamp(value, 0, static_cast<int>(bar.Reach().Value()));
    if (held == bar.value.Value()) {
        return false;
    }
    SetValue(axis, Int16(held));
    return true;
}

bool EditorModel::SetViewCells(int wholeColumns, int wholeRows) {
    const Int16 oldX = hScroll_.value;
    const Int16 oldY = vScroll_.value;
    hScroll_.viewExtra = wholeColumns - kFirstWholeColumns;
    vScroll_.viewExtra = wholeRows - kFirstWholeRows;
    SetMaximum(ScrollAxis::Horizontal, hScroll_.maximum);
    SetMaximum(ScrollAxis::Vertical, vScroll_.maximum);
    return hScroll_.value != oldX || vScroll_.value != oldY;
}

void EditorModel::ChoosePalette(int index) {
    if (index >= 0 && index < kPaletteSize) {
        currentCode_ = static_cast<std::uint8_t>(PaletteCode(index));
    }
}

int EditorModel::PaletteIndex() const {
    const CellInfo* info = FindCell(currentCode_);
    return info ? info->palette : kNoPalette;
}

bool EditorModel::ChooseCode(std::uint8_t code) {
    const CellInfo* info = FindCell(code == Grid::kEmpty ? code::kEmpty : code);
    if (info == nullptr || info->palette == kNoPalette) {
        return false;
    }
    currentCode_ = static_cast<std::uint8_t>(info->code);
    return true;
}

void EditorModel::SetHover(Int16 viewCol, Int16 viewRow) {
    hoverX_ = viewCol;
    hoverY_ = viewRow;
}

void EditorModel::NewLevel() {
    document_.MakeNew();
    SetMaximum(ScrollAxis::Horizontal, GridSize(0) - kColumnsBeyondReach);
}

bool EditorModel::AddColumn() {
    return Resize(ResizeKind::AddColumn);
}

bool EditorModel::RemoveColumn() {
    return Resize(ResizeKind::RemoveColumn);
}

bool EditorModel::AddRow() {
    return Resize(ResizeKind::AddRow);
}

bool EditorModel::RemoveRow() {
    return Resize(ResizeKind::RemoveRow);
}

bool EditorModel::Resize(ResizeKind kind) {
    if (!document_.Resize(kind)) {
        return false;
    }
    const bool columns = kind == ResizeKind::AddColumn || kind == ResizeKind::RemoveColumn;
    // Only width "-" may disable its own button; the other resizes enable it.
    FollowResize(columns ? ResizeAxis::Columns : ResizeAxis::Rows,
                 kind == ResizeKind::RemoveColumn);
    return true;
}

bool EditorModel::ResizeBy(ResizeKind kind, int count) {
    constexpr int kMaxSide = kMaxGridIndex + 1;
    int columns = Cells().Columns();
    int rows = Cells().Rows();
    switch (kind) {
    case ResizeKind::AddColumn:
        columns = std::min(columns + count, kMaxSide);
        break;
    case ResizeKind::RemoveColumn:
        columns = std::max(columns - count, 1);
        break;
    case ResizeKind::AddRow:
        rows = std::min(rows + count, kMaxSide);
        break;
    case ResizeKind::RemoveRow:
        rows = std::max(rows - count, 1);
        break;
    }
    if (!document_.Reshape(columns, rows, GrowSide::End, GrowSide::End)) {
        return false;
    }
    const bool byColumns = kind == ResizeKind::AddColumn || kind == ResizeKind::RemoveColumn;
    FollowResize(byColumns ? ResizeAxis::Columns : ResizeAxis::Rows,
                 kind == ResizeKind::RemoveColumn);
    return true;
}

bool EditorModel::Reshape(int columns, int rows, GrowSide horizontal, GrowSide vertical) {
    // As with the buttons, only a narrower grid may disable width "-".
    const bool narrower = columns < Cells().Columns();
    if (!document_.Reshape(columns, rows, horizontal, vertical)) {
        return false;
    }
    FollowResize(ResizeAxis::Both, narrower);
    return true;
}

bool EditorModel::Undo() {
    return HistoryStep(true);
}

bool EditorModel::Redo() {
    return HistoryStep(false);
}

bool EditorModel::HistoryStep(bool undo) {
    document_.EndStroke();
    if (!(undo ? document_.CanUndo() : document_.CanRedo())) {
        return false;
    }
    FollowResize(undo ? document_.Undo() : document_.Redo(), true);
    return true;
}

void EditorModel::FollowResize(ResizeAxis axis, bool widthButtonMayDisable) {
    if (axis == ResizeAxis::Both) {
        FollowResize(ResizeAxis::Rows, widthButtonMayDisable);
        FollowResize(ResizeAxis::Columns, widthButtonMayDisable);
    } else if (axis == ResizeAxis::Columns) {
        const Int16 maximum = GridSize(0) - kColumnsBeyondReach;
        SetMaximum(ScrollAxis::Horizontal, maximum);
        // The button disables itself when the bar cannot move: at 18 columns.
        canRemoveColumn_ = !widthButtonMayDisable || maximum.Value() != 0;
    } else if (axis == ResizeAxis::Rows) {
        SetMaximum(ScrollAxis::Vertical, GridSize(1) - kRowsBeyondReachAfterResize);
        canRemoveColumn_ = true;
    }
}

FileOutcome EditorModel::SaveLevel(const std::string& name) {
    return document_.Save(name);
}

FileOutcome EditorModel::LoadLevel(const std::string& name) {
    return Opened(document_.Load(name));
}

FileOutcome EditorModel::LoadLevelFile(const std::string& path, const std::string& name) {
    return Opened(document_.LoadFile(path, name));
}

FileOutcome EditorModel::Opened(FileOutcome outcome) {
    if (!outcome.ok) {
        return outcome;
    }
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
    // Before the first choice there is no tile to paint: a click then changes nothing, and so
    // leaves no step to undo (an empty cell would only save as the "A" it covered, or lose
    // what was there without the maker having picked anything).
    if (currentCode_ == Grid::kEmpty) {
        return false;
    }
    return document_.PaintCell(col.Value(), row.Value(), currentCode_);
}

bool EditorModel::PaintCode(int col, int row, std::uint8_t code) {
    return document_.PaintCell(col, row, code);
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
