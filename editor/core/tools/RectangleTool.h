// The rectangle: a drag from one corner to the other fills the block with the chosen tile.
#pragma once

#include "editor/core/tools/CellEdits.h"

namespace plimbo {

// The block shows as a red frame while the button is held; the last release fills it, one
// step; Esc during the drag drops it.
class RectangleTool : public Tool {
public:
    const ToolInfo& Info() const override;
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
    void Cancel(ToolContext& context) override;
    bool Key(ToolKey key, const std::optional<ToolPointer>& pointer,
             ToolContext& context) override;
    std::optional<CellBlock> OverlayCells() const override;
    void DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const override;

private:
    BlockDrag drag_;
};

} // namespace plimbo
