// The brush: paints the chosen tile into every cell the pointer presses or drags across.
#include "editor/core/tools/Tool.h"
#include "editor/core/tools/ToolList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plimbo {
namespace {

// A press with any button paints the cell and outlines it (17 x 17 pixels at 16 pixels a
// cell); a drag with the left button alone paints every cell on the line from the previous
// position, as far as it lies inside the view. From the press to the last release is one step.
class BrushTool : public Tool {
public:
    const ToolInfo& Info() const override;
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
    void Cancel(ToolContext& context) override;

private:
    // Paints the cells on the segment, clipped to the view's drawing area.
    static void PaintSegment(CellPoint from, CellPoint to, ToolContext& context);

    bool stroking_ = false;
    CellPoint last_; // the pointer's previous position in the stroke
};

} // namespace

const ToolInfo& BrushTool::Info() const {
    static const ToolInfo info{
        "Brush",
        'B',
        "Brush (B): click or drag to paint the chosen tile",
        {"..........##....", ".........####...", "........####....", ".......####.....",
         "......####......", ".....####.......", "....####........", "...#.##.........",
         "..###...........", ".#####..........", ".#####..........", "######..........",
         "#####...........", "####............", "##..............", "................"},
    };
    return info;
}

void BrushTool::Press(const ToolPointer& pointer, ToolContext& context) {
    EditorModel& model = context.model;
    // A second button pressed during a stroke joins it; the stroke ends with the last release.
    if (!stroking_ || !model.InStroke()) {
        model.BeginStroke();
    }
    stroking_ = true;
    last_ = pointer.at;
    const auto cell = pointer.Cell(model.Cells());
    if (!cell) {
        return;
    }
    model.Paint(Int16(cell->first), Int16(cell->second));
    context.view.DrawBoks(Int16(cell->first), Int16(cell->second));
    // One pixel beyond the cell: its own top and left edge and the first pixels of its
    // neighbours.
    const PixelRect r = context.view.Mapping().RectOf(
        CellBlock::Spanning(cell->first, cell->second, cell->first, cell->second));
    context.view.DrawOver({r.left, r.top, r.right + 1, r.bottom + 1}, [&r](PixelSurface& p) {
        p.Outline(r.left, r.top, r.right, r.bottom, kHighlightColour);
    });
}

bool BrushTool::Move(const ToolPointer& pointer, ToolContext& context) {
    if (pointer.buttons != kLeftButton) {
        return false;
    }
    if (!stroking_) {
        stroking_ = true;
        last_ = pointer.at;
    }
    // An undo or a save while the button is held ended the step; what follows is the next.
    if (!context.model.InStroke()) {
        context.model.BeginStroke();
    }
    PaintSegment(last_, pointer.at, context);
    last_ = pointer.at;
    return true;
}

void BrushTool::Release(const ToolPointer& pointer, ToolContext& context) {
    if (pointer.buttons == 0 && stroking_) {
        stroking_ = false;
        context.model.EndStroke();
    }
}

void BrushTool::Cancel(ToolContext& context) {
    // What was painted stays painted: the stroke so far is its step.
    if (stroking_) {
        stroking_ = false;
        context.model.EndStroke();
    }
}

void BrushTool::PaintSegment(CellPoint from, CellPoint to, ToolContext& context) {
    // Liang-Barsky: the part of the segment inside the drawing area, in cells. The area's
    // right and lower edges are not part of it.
    const ViewMapping::Area area = context.view.Mapping().AreaInCells();
    const double minX = area.left;
    const double minY = area.top;
    const double maxX = std::nextafter(area.right, minX);
    const double maxY = std::nextafter(area.bottom, minY);
    const double dx = to.col - from.col;
    const double dy = to.row - from.row;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.col - minX, maxX - from.col, from.row - minY, maxY - from.row};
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
    auto cellOf = [](double v) { return static_cast<int>(std::floor(v)); };
    int c = cellOf(from.col + t0 * dx);
    int r = cellOf(from.row + t0 * dy);
    const int lastC = cellOf(from.col + t1 * dx);
    const int lastR = cellOf(from.row + t1 * dy);
    // Bresenham over cells: every cell of the line, none skipped however far the pointer went.
    const int stepC = lastC > c ? 1 : -1;
    const int stepR = lastR > r ? 1 : -1;
    const int spanC = std::abs(lastC - c);
    const int spanR = -std::abs(lastR - r);
    int error = spanC + spanR;
    EditorModel& model = context.model;
    for (;;) {
        if (model.Cells().Contains(c, r)) {
            model.Paint(Int16(c), Int16(r));
            context.view.DrawBoks(Int16(c), Int16(r));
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

std::unique_ptr<Tool> MakeBrushTool() {
    return std::make_unique<BrushTool>();
}

} // namespace plimbo
