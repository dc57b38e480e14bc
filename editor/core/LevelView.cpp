// Drawing the grid's cells from the sheet, the red highlights and painting with the mouse.
#include "editor/core/LevelView.h"

#include "editor/core/CellPictures.h"
#include "level/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plimbo {
namespace {

constexpr int kCell = EditorModel::kCellPx;
// DrawAll covers one cell before the first in view and reaches past the last.
constexpr int kDrawRowsAfterFirst = 15;
constexpr int kDrawColsAfterFirst = 20;
} // namespace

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

void LevelView::DrawAll() {
    if (!model_.Ready()) {
        return;
    }
    const bool wasQuiet = std::exchange(quiet_, true);
    // Beyond the grid's last column and row the view shows its background, whatever was drawn
    // there before (a larger grid, or the grid before a scroll).
    const int gridRight = model_.ScrollX().Value() + kCell * model_.Cells().Columns();
    const int gridBottom = model_.ScrollY().Value() + kCell * model_.Cells().Rows();
    pixels_.Fill({std::max(gridRight, 0), 0, kWidth, kHeight}, kViewBackground);
    pixels_.Fill({0, std::max(gridBottom, 0), kWidth, kHeight}, kViewBackground);
    const Int16 firstRow = FloorDiv(-model_.ScrollY(), Int16(kCell));
    const Int16 firstCol = FloorDiv(-model_.ScrollX(), Int16(kCell));
    for (Int16 r = firstRow - 1; r <= firstRow + kDrawRowsAfterFirst; r += 1) {
        for (Int16 c = firstCol - 1; c <= firstCol + kDrawColsAfterFirst; c += 1) {
            DrawBoks(c, r);
        }
    }
    if (overlay_) {
        overlay_(pixels_, Mapping());
    }
    quiet_ = wasQuiet;
    Drawn(pixels_.Bounds());
}

void LevelView::DrawBoks(Int16 x, Int16 y) {
    if (!model_.Cells().Contains(x.Value(), y.Value())) {
        return;
    }
    const Int16 left = model_.ScrollX() + Int16(kCell) * x;
    const Int16 top = model_.ScrollY() + Int16(kCell) * y;
    const PixelRect cellRect{left.Value(), top.Value(), left.Value() + kCell, top.Value() + kCell};
    // Every picture is finished in the book (the flag already on the sky, badges drawn), so a
    // cell is one copy and never keeps anything of what it showed before.
    const std::uint8_t code = model_.Cells().Cells(x.Value(), y.Value());
    pixels_.Blit(cellRect.left, cellRect.top, kCell, kCell, pictures_.Of(code, kCell), 0, 0,
                 RasterOp::Copy);
    Drawn(cellRect);
}

bool LevelView::InArea(double x, double y) {
    return x >= 0.0 && y >= 0.0 && x < kWidth && y < kHeight;
}

ViewMapping LevelView::Mapping() const {
    return {kCell, model_.ScrollX().Value(), model_.ScrollY().Value(), kWidth, kHeight};
}

void LevelView::Hover(double x, double y) {
    const auto at = InArea(x, y) ? model_.PointerTest(x, y) : std::nullopt;
    if (!at) {
        return;
    }
    DrawBoks(model_.HoverX() + model_.HScroll().value, model_.HoverY() + model_.VScroll().value);
    model_.SetHover(at->viewCol, at->viewRow);
    // 16 x 16: exactly the border pixels of the view cell.
    const int left = kCell * at->viewCol.Value();
    const int top = kCell * at->viewRow.Value();
    pixels_.Outline(left, top, left + kCell - 1, top + kCell - 1, kHighlightColour);
    Drawn({left, top, left + kCell, top + kCell});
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
    Drawn(mapping.RectOf(seen));
}

void LevelView::DrawOver(const PixelRect& area, const std::function<void(PixelSurface&)>& draw) {
    draw(pixels_);
    Drawn(area);
}

std::optional<std::string> LevelView::CellHint(double x, double y) const {
    const auto at = InArea(x, y) ? model_.PointerTest(x, y) : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    std::uint8_t code = model_.Cells().Cells(at->col.Value(), at->row.Value());
    if (code == Grid::kEmpty) {
        code = code::kEmpty;
    }
    std::string hint = "(" + std::to_string(at->col.Value()) + ", " +
                       std::to_string(at->row.Value()) + ") " + static_cast<char>(code);
    const std::string label = EditorLabelOf(code);
    if (!label.empty()) {
        hint += " " + label;
    }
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
