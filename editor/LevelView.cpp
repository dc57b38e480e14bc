// Drawing the grid's cells from the sheet, the red highlights and painting with the mouse.
#include "editor/LevelView.h"

#include "level/Catalogue.h"

#include <utility>

namespace plimbo {
namespace {

constexpr int kCell = EditorModel::kCellPx;
// DrawAll covers one cell before the first in view and reaches past the last.
constexpr int kDrawRowsAfterFirst = 15;
constexpr int kDrawColsAfterFirst = 20;

} // namespace

LevelView::LevelView(EditorModel& model, PixelSurface sheet)
    : model_(model), sheet_(std::move(sheet)), pixels_(kWidth, kHeight, kViewBackground) {}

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
    if (!model_.Ready().IsTrue()) {
        return;
    }
    const bool wasQuiet = std::exchange(quiet_, true);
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
    const CellInfo* info = FindCell(model_.Cells().Cells(x.Value(), y.Value()));
    if (info == nullptr) {
        return;
    }
    switch (info->editorDraw) {
    case EditorDraw::Fill:
        pixels_.Fill(cellRect, kViewBackground);
        break;
    case EditorDraw::Copy:
    case EditorDraw::And:
        pixels_.Blit(cellRect.left, cellRect.top, kCell, kCell, sheet_, info->editorPos.x,
                     info->editorPos.y,
                     info->editorDraw == EditorDraw::And ? RasterOp::And : RasterOp::Copy);
        break;
    case EditorDraw::None:
        return;
    }
    Drawn(cellRect);
}

void LevelView::MouseDown(double x, double y) {
    const auto at = model_.PointerTest(x, y);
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
    const auto at = model_.PointerTest(x, y);
    if (!at) {
        return;
    }
    if (buttons == kLeftButton) {
        model_.Paint(at->col, at->row);
        DrawBoks(at->col, at->row);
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

void LevelView::Repaint(const PixelRect& area) {
    const bool wasQuiet = std::exchange(quiet_, true);
    pixels_.SetClip(area);
    pixels_.Fill(area, kViewBackground);
    DrawAll();
    pixels_.ResetClip();
    quiet_ = wasQuiet;
}

} // namespace plimbo
