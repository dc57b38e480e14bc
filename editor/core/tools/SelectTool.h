// The selection: a dragged block stays marked; copy, cut, delete and paste act on it.
#pragma once

#include "editor/core/tools/BlockTool.h"

namespace plimbo {

// Ctrl+C puts the marked cells on the clipboard as a level file's text; Ctrl+X does so and
// empties them ("A"); Delete empties them; Ctrl+V pastes the clipboard's block with its
// top-left corner at the cell under the pointer, or at the marked block's when the pointer is
// not over the grid in the view, cut at the grid's edge, and marks what it pasted. Each
// change is one step. Esc, or another tool, drops the mark.
class SelectTool : public BlockTool {
public:
    const ToolInfo& Info() const override;
    void Cancel(ToolContext& context) override;
    bool Key(ToolKey key, const std::optional<ToolPointer>& pointer,
             ToolContext& context) override;
    std::optional<CellBlock> OverlayCells() const override;
    void DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const override;

protected:
    void Started() override { marked_.reset(); }
    void Dropped(const CellBlock& block, ToolContext& context) override;

private:
    // The marked block within the grid as it is now (an undo may have made it smaller).
    std::optional<CellBlock> Marked(const Grid& grid) const;
    bool Copy(ToolContext& context) const;
    bool Paste(const std::optional<ToolPointer>& pointer, ToolContext& context);

    std::optional<CellBlock> marked_;
};

} // namespace plimbo
