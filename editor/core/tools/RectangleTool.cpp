// The rectangle: a drag from one corner to the other fills the block with the chosen tile.
#include "editor/core/tools/BlockTool.h"
#include "editor/core/tools/ToolList.h"

namespace plimbo {
namespace {

// The block shows as a red frame while the button is held; the last release fills it, one
// step; Esc during the drag drops it.
class RectangleTool : public BlockTool {
public:
    const ToolInfo& Info() const override;
    void DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const override;

protected:
    void Dropped(const CellBlock& block, ToolContext& context) override;
};

} // namespace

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

std::unique_ptr<Tool> MakeRectangleTool() {
    return std::make_unique<RectangleTool>();
}

} // namespace plimbo
