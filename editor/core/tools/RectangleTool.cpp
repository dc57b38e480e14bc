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

void RectangleTool::Press(const ToolPointer& pointer, ToolContext& context) {
    if (!drag_.Active()) {
        drag_.Start(pointer, context.model.Cells());
    }
}

bool RectangleTool::Move(const ToolPointer& pointer, ToolContext& context) {
    if (!drag_.Active()) {
        return false;
    }
    drag_.Follow(pointer, context.model.Cells());
    return true;
}

void RectangleTool::Release(const ToolPointer& pointer, ToolContext& context) {
    if (!drag_.Active() || pointer.buttons != 0) {
        return;
    }
    drag_.Stop();
    FillBlock(context, drag_.Block(), context.model.CurrentCode());
}

void RectangleTool::Cancel(ToolContext& context) {
    (void)context;
    drag_.Stop();
}

bool RectangleTool::Key(ToolKey key, const std::optional<ToolPointer>& pointer,
                        ToolContext& context) {
    (void)pointer;
    if (key != ToolKey::Escape || !drag_.Active()) {
        return false;
    }
    Cancel(context);
    return true;
}

std::optional<CellBlock> RectangleTool::OverlayCells() const {
    return drag_.Active() ? std::optional(drag_.Block()) : std::nullopt;
}

void RectangleTool::DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const {
    if (drag_.Active()) {
        DrawSolidFrame(pixels, mapping.RectOf(drag_.Block()), kHighlightColour);
    }
}

} // namespace plimbo
