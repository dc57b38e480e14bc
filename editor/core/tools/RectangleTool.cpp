// Filling a dragged block.
#include "editor/core/tools/RectangleTool.h"

namespace plimbo {

const ToolInfo& RectangleTool::Info() const {
    static const ToolInfo info{
        "Rectangle",
        'R',
        "Rectangle (R): drag from corner to corner to fill the block with the chosen tile; "
        "Esc while dragging cancels",
        {"................", "................", ".##############.", ".##############.",
         ".##..........##.", ".##.########.##.", ".##.########.##.", ".##.########.##.",
         ".##.########.##.", ".##.########.##.", ".##.########.##.", ".##..........##.",
         ".##############.", ".##############.", "................", "................"},
    };
    return info;
}

void RectangleTool::Dropped(const CellBlock& block, ToolContext& context) {
    FillBlock(context, block, context.model.CurrentCode());
}

void RectangleTool::DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const {
    if (const auto block = OverlayCells()) {
        DrawSolidFrame(pixels, mapping.RectOf(*block), kHighlightColour);
    }
}

} // namespace plimbo
