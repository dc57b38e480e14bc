// Drawing the grid's cells from the sheet, the red highlights and painting with the mouse.
#include "editor/core/LevelView.h"

#include "editor/core/CellPictures.h"
#include "level/Catalogue.h"
#include "level/PlayableLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plimbo {

LevelView::LevelView(EditorModel& model, PixelSurface sheet)
    : model_(model), sheet_(std::move(sheet)), pictures_(sheet_),
      pixels_(kWidth, kHeight, kViewBackground) {}

void LevelView::SetDrawnListener(std::function<void(const PixelRect&)> listener) {
    drawn_ = std::move(listener);
}

void LevelView::Drawn(const PixelRect& rect) {
    if (!quiet_ && drawn_) {
        const PixelRect seen = rect.Intersected(pixels_.Bounds());
        if (!seen.IsEmpty()) {
            drawn_(seen);
        }
    }
}

void LevelView::SetGeometry(int width, int height, int cellPx) {
    if (std::find(kCellSizes.begin(), kCellSizes.end(), cellPx) != kCellSizes.end()) {
        cellPx_ = cellPx;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != Width() || height != Height()) {
        pixels_ = PixelSurface(width, height, kViewBackground);
    }
    model_.SetViewCells(WholeColumns(), WholeRows());
}

bool LevelView::ZoomAbout(int cellPx, double x, double y) {
    if (cellPx == cellPx_ ||
        std::find(kCellSizes.begin(), kCellSizes.end(), cellPx) == kCellSizes.end()) {
        return false;
    }
    const CellPoint at = Mapping().ToCells(x, y);
    SetGeometry(Width(), Height(), cellPx);
    const auto firstFor = [cellPx](int cell, double px) {
        return cell - static_cast<int>(std::floor(px / cellPx));
    };
    model_.SetScrollValue(ScrollAxis::Horizontal, firstFor(at.Col(), x));
    model_.SetScrollValue(ScrollAxis::Vertical, firstFor(at.Row(), y));
    return true;
}

int LevelView::NextCellSize(int cellPx, int steps) {
    const auto* at = std::find(kCellSizes.begin(), kCellSizes.end(), cellPx);
    const int index = at == kCellSizes.end() ? 1 : static_cast<int>(at - kCellSizes.begin());
    const int next = std::clamp(index + steps, 0, static_cast<int>(kCellSizes.size()) - 1);
    return kCellSizes[static_cast<std::size_t>(next)];
}

void LevelView::DrawAll() {
    if (!model_.Ready()) {
        return;
    }
    const ViewMapping mapping = Mapping();
    // Beyond the grid's last column and row the view shows the edge, whatever was drawn there
    // before (a larger grid, or the grid before a scroll).
    const PixelRect grid = mapping.RectOf({0, 0, model_.Cells().Columns(), model_.Cells().Rows()});
    pixels_.Fill({std::max(grid.right, 0), 0, Width(), Height()}, kEdgeColour);
    pixels_.Fill({0, std::max(grid.bottom, 0), Width(), Height()}, kEdgeColour);
    // Only the cells in sight: the cost follows the view's size, never the level's.
    const CellBlock seen =
        mapping.VisibleCells().Intersected({0, 0, model_.Cells().Columns(), model_.Cells().Rows()});
    DrawCells(seen, mapping);
    Drawn(pixels_.Bounds());
}

void LevelView::DrawCells(const CellBlock& seen, const ViewMapping& mapping) {
    const bool wasQuiet = std::exchange(quiet_, true);
    for (int r = seen.top; r < seen.bottom; ++r) {
        for (int c = seen.left; c < seen.right; ++c) {
            DrawBoks(Int16(c), Int16(r));
        }
    }
    if (overlay_) {
        overlay_(pixels_, mapping);
    }
    quiet_ = wasQuiet;
}

void LevelView::DrawBoks(Int16 x, Int16 y) {
    if (!model_.Cells().Contains(x.Value(), y.Value())) {
        return;
    }
    const PixelRect cellRect =
        Mapping().RectOf(CellBlock::Spanning(x.Value(), y.Value(), x.Value(), y.Value()));
    // Every picture is finished in the book (the flag already on the sky, badges drawn), so a
    // cell is one copy and never keeps anything of what it showed before.
    const std::uint8_t code = model_.Cells().Cells(x.Value(), y.Value());
    pixels_.Blit(cellRect.left, cellRect.top, cellPx_, cellPx_, pictures_.Of(code, cellPx_), 0, 0,
                 RasterOp::Copy);
    DrawLimitMarks(x.Value(), y.Value(), cellRect);
    Drawn(cellRect);
}

namespace {

constexpr int kLimitLinePx = 2;
constexpr Pixel kLimitColour = Rgb(255, 0, 0);

// The first column and row the game cannot play in a grid of this size, or -1 where it can
// play to the grid's end; the spawners' limit likewise.
struct LimitLines {
    int column = -1;
    int spawnerColumn = -1;
    int row = -1;
};

LimitLines LinesFor(const Grid& grid) {
    const int lastCol = grid.GridSize(0).Value();
    const int lastRow = grid.GridSize(1).Value();
    const PlayableLimits limits = LimitsFor(lastCol, lastRow);
    LimitLines lines;
    if (lastCol > limits.lastColumn) {
        lines.column = limits.lastColumn + 1;
    }
    if (lastCol > limits.lastSpawnerColumn) {
        lines.spawnerColumn = limits.lastSpawnerColumn + 1;
    }
    if (limits.lastRow < 0) {
        lines.row = kLastCornerIndex + 1;
    } else if (lastRow > limits.lastRow) {
        lines.row = limits.lastRow + 1;
    }
    return lines;
}

} // namespace

void LevelView::DrawLimitMarks(int col, int row, const PixelRect& cell) {
    // Drawn with the cell, so every redraw of it keeps the line. The spawners' line is dashed.
    const LimitLines lines = LinesFor(model_.Cells());
    if (col == lines.column) {
        pixels_.Fill({cell.left, cell.top, cell.left + kLimitLinePx, cell.bottom}, kLimitColour);
    }
    if (col == lines.spawnerColumn) {
        const int dash = std::max(cellPx_ / 4, 1);
        for (int y = cell.top; y < cell.bottom; y += 2 * dash) {
            pixels_.Fill({cell.left, y, cell.left + kLimitLinePx, y + dash}, kLimitColour);
        }
    }
    if (row == lines.row) {
        pixels_.Fill({cell.left, cell.top, cell.right, cell.top + kLimitLinePx}, kLimitColour);
    }
}

std::string LevelView::LimitHint(int col, int row) const {
    const Grid& grid = model_.Cells();
    const PlayableLimits limits = LimitsFor(grid.GridSize(0).Value(), grid.GridSize(1).Value());
    std::string hint;
    if (limits.lastRow < 0) {
        hint += ", too tall for the game: a row past " + std::to_string(kLastCornerIndex) +
                " fails its first picture";
    } else if (row > limits.lastRow) {
        hint += ", past row " + std::to_string(limits.lastRow) + ": the game cannot play it";
    }
    if (col > limits.lastColumn) {
        hint +=
            ", past column " + std::to_string(limits.lastColumn) + ": the player cannot get there";
    }
    const CellInfo* info = FindCell(grid.Cells(col, row));
    if (col > limits.lastSpawnerColumn && info != nullptr && info->role == CellRole::Spawner) {
        hint += ", a spawner past column " + std::to_string(limits.lastSpawnerColumn) +
                " fails the game";
    }
    return hint;
}

bool LevelView::InArea(double x, double y) const {
    return x >= 0.0 && y >= 0.0 && x < Width() && y < Height();
}

ViewMapping LevelView::Mapping() const {
    // In 32 bits: at 32 pixels a cell the far columns of a large grid lie beyond 16 bits.
    return {cellPx_, -cellPx_ * model_.HScroll().value.Value(),
            -cellPx_ * model_.VScroll().value.Value(), Width(), Height()};
}

std::optional<std::pair<int, int>> LevelView::CellAt(double x, double y) const {
    if (!InArea(x, y)) {
        return std::nullopt;
    }
    const CellPoint at = Mapping().ToCells(x, y);
    if (!model_.Cells().Contains(at.Col(), at.Row())) {
        return std::nullopt;
    }
    return std::pair{at.Col(), at.Row()};
}

void LevelView::Hover(double x, double y) {
    const auto at = CellAt(x, y);
    if (!at) {
        return;
    }
    const int hCol = model_.HScroll().value.Value();
    const int vRow = model_.VScroll().value.Value();
    DrawBoks(model_.HoverX() + model_.HScroll().value, model_.HoverY() + model_.VScroll().value);
    model_.SetHover(Int16(at->first - hCol), Int16(at->second - vRow));
    // Exactly the border pixels of the view cell.
    const int left = cellPx_ * model_.HoverX().Value();
    const int top = cellPx_ * model_.HoverY().Value();
    pixels_.Outline(left, top, left + cellPx_ - 1, top + cellPx_ - 1, kHighlightColour);
    Drawn({left, top, left + cellPx_, top + cellPx_});
}

void LevelView::SetOverlay(std::function<void(PixelSurface&, const ViewMapping&)> overlay) {
    overlay_ = std::move(overlay);
}

void LevelView::RedrawCells(const CellBlock& cells) {
    if (!model_.Ready()) {
        return;
    }
    const ViewMapping mapping = Mapping();
    const CellBlock seen = cells.Intersected(mapping.VisibleCells());
    if (seen.IsEmpty()) {
        return;
    }
    DrawCells(seen, mapping);
    Drawn(mapping.RectOf(seen));
}

void LevelView::DrawOver(const PixelRect& area, const std::function<void(PixelSurface&)>& draw) {
    draw(pixels_);
    Drawn(area);
}

std::optional<std::string> LevelView::CellHint(double x, double y) const {
    const auto at = CellAt(x, y);
    if (!at) {
        return std::nullopt;
    }
    std::uint8_t code = model_.Cells().Cells(at->first, at->second);
    if (code == Grid::kEmpty) {
        code = code::kEmpty;
    }
    std::string hint = "(" + std::to_string(at->first) + ", " + std::to_string(at->second) + ") " +
                       static_cast<char>(code);
    std::string label = EditorLabelOf(code);
    // Some labels end in a space; before the comma it would only show as a gap.
    while (!label.empty() && label.back() == ' ') {
        label.pop_back();
    }
    if (!label.empty()) {
        hint += " " + label;
    }
    hint += ", level " + std::to_string(model_.Cells().Columns()) + " x " +
            std::to_string(model_.Cells().Rows());
    hint += LimitHint(at->first, at->second);
    return hint;
}

void LevelView::Repaint(const PixelRect& area) {
    const bool wasQuiet = std::exchange(quiet_, true);
    pixels_.SetClip(area);
    pixels_.Fill(area, kViewBackground);
    DrawAll();
    pixels_.ResetClip();
    quiet_ = wasQuiet;
}

} // namespace plimbo
