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

LevelView::GridPoint LevelView::ToGrid(double x, double y) const {
    return {x + kCell * model_.HScroll().value.Value(), y + kCell * model_.VScroll().value.Value()};
}

void LevelView::MouseDown(double x, double y) {
    // A second button pressed during a stroke joins it; the stroke ends with the last release.
    if (!stroking_ || !model_.InStroke()) {
        model_.BeginStroke();
    }
    stroking_ = true;
    strokeLast_ = ToGrid(x, y);
    const auto at = InArea(x, y) ? model_.PointerTest(x, y) : std::nullopt;
    if (!at) {
        return;
    }
    model_.Paint(at->col, at->row);
    DrawBoks(at->col, at->row);
    // 17 x 17: the cell's own top and left edge and the first pixels of its neighbours.
    const int left = kCell * at->viewCol.Value();
    const int top = kCell * at->viewRow.Value();
    pixels_.Outline(left, top, left + kCell, top + kCell, kHighlightColour);
    Drawn({left, top, left + kCell + 1, top + kCell + 1});
}

void LevelView::MouseMove(int buttons, double x, double y) {
    if (buttons == kLeftButton) {
        const GridPoint to = ToGrid(x, y);
        if (!stroking_) {
            stroking_ = true;
            strokeLast_ = to;
        }
        // An undo or a save while the button is held ended the step; what follows is the next.
        if (!model_.InStroke()) {
            model_.BeginStroke();
        }
        PaintSegment(strokeLast_, to);
        strokeLast_ = to;
        return;
    }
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

void LevelView::MouseUp(int buttons) {
    if (buttons == 0 && stroking_) {
        stroking_ = false;
        model_.EndStroke();
    }
}

void LevelView::PaintSegment(GridPoint from, GridPoint to) {
    // Liang-Barsky: the part of the segment inside the drawing area, in grid pixels. The area's
    // right and lower edges are not part of it.
    const GridPoint origin = ToGrid(0, 0);
    const double minX = origin.x;
    const double minY = origin.y;
    const double maxX = std::nextafter(origin.x + kWidth, minX);
    const double maxY = std::nextafter(origin.y + kHeight, minY);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x - minX, maxX - from.x, from.y - minY, maxY - from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return;
    }
    auto cellOf = [](double v) { return static_cast<int>(std::floor(v / kCell)); };
    int c = cellOf(from.x + t0 * dx);
    int r = cellOf(from.y + t0 * dy);
    const int lastC = cellOf(from.x + t1 * dx);
    const int lastR = cellOf(from.y + t1 * dy);
    // Bresenham over cells: every cell of the line, none skipped however far the pointer went.
    const int stepC = lastC > c ? 1 : -1;
    const int stepR = lastR > r ? 1 : -1;
    const int spanC = std::abs(lastC - c);
    const int spanR = -std::abs(lastR - r);
    int error = spanC + spanR;
    for (;;) {
        if (model_.Cells().Contains(c, r)) {
            model_.Paint(Int16(c), Int16(r));
            DrawBoks(Int16(c), Int16(r));
        }
        if (c == lastC && r == lastR) {
            break;
        }
        const int twice = 2 * error;
        if (twice >= spanR) {
            error += spanR;
            c += stepC;
        }
        if (twice <= spanC) {
            error += spanC;
            r += stepR;
        }
    }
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
