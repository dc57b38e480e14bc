// Block fills and frames.
#include "editor/core/tools/CellEdits.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr Pixel kBlack = Rgb(0, 0, 0);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr int kDash = 4;        // pixels of one colour along a dashed frame
constexpr int kFrameWidth = 2;  // pixels

} // namespace

CellBlock WholeGrid(const Grid& grid) {
    return {0, 0, grid.Columns(), grid.Rows()};
}

bool FillBlock(ToolContext& context, const CellBlock& block, std::uint8_t code) {
    EditorModel& model = context.model;
    const CellBlock cells = block.Intersected(WholeGrid(model.Cells()));
    bool changed = false;
    model.BeginStroke();
    for (int r = cells.top; r < cells.bottom; ++r) {
        for (int c = cells.left; c < cells.right; ++c) {
            changed = model.PaintCode(c, r, code) || changed;
        }
    }
    model.EndStroke();
    context.view.RedrawCells(cells);
    return changed;
}

void DrawSolidFrame(PixelSurface& pixels, const PixelRect& rect, Pixel colour) {
    for (int i = 0; i < kFrameWidth; ++i) {
        pixels.Outline(rect.left + i, rect.top + i, rect.right - 1 - i, rect.bottom - 1 - i,
                       colour);
    }
}

void DrawDashedFrame(PixelSurface& pixels, const PixelRect& rect) {
    const PixelRect seen = rect.Intersected(pixels.Bounds());
    auto dot = [&pixels](int x, int y, int along) {
        pixels.Fill({x, y, x + 1, y + 1}, (along / kDash) % 2 == 0 ? kBlack : kWhite);
    };
    for (int i = 0; i < kFrameWidth; ++i) {
        const int top = rect.top + i;
        const int bottom = rect.bottom - 1 - i;
        const int left = rect.left + i;
        const int right = rect.right - 1 - i;
        for (int x = seen.left; x < seen.right; ++x) {
            dot(x, top, x - rect.left);
            dot(x, bottom, x - rect.left);
        }
        for (int y = seen.top; y < seen.bottom; ++y) {
            dot(left, y, y - rect.top);
            dot(right, y, y - rect.top);
        }
    }
}

} // namespace plimbo
