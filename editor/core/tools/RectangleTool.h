// The rectangle: a drag from one corner to the other fills the block with the chosen tile.
#pragma once

#include "editor/core/tools/BlockTool.h"

namespace plimbo {

// The block shows as a red frame while the button is held; the last release fills it, one
// step; Esc during the drag drops it.
class RectangleTool : public BlockTool {
public:
    const ToolInfo& Info() const override;
    void DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const override;

protected:
    void Dropped(const CellBlock& block, ToolContext& context) override;
};

} // namespace plimbo
