// What the tools that drag out a block of cells share: the drag from corner to corner.
#pragma once

#include "editor/core/tools/CellEdits.h"

namespace plimbo {

// A press inside the view and the grid starts a block at the cell pressed; moves carry its
// other corner to the cell under the pointer, held inside the grid, so a drag past the edge
// stops at the edge; the last release hands the block to Dropped. Esc or another tool drops
// the drag without a step.
class BlockTool : public Tool {
public:
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
    void Cancel(ToolContext& context) override;
    bool Key(ToolKey key, const std::optional<ToolPointer>& pointer,
             ToolContext& context) override;
    // The block being dragged.
    std::optional<CellBlock> OverlayCells() const override;

protected:
    // A drag began at a cell.
    virtual void Started() {}
    // The button went up over `block`.
    virtual void Dropped(const CellBlock& block, ToolContext& context) = 0;
    bool Dragging() const { return dragging_; }

private:
    CellBlock Block() const { return CellBlock::Spanning(col1_, row1_, col2_, row2_); }

    bool dragging_ = false;
    int col1_ = 0;
    int row1_ = 0;
    int col2_ = 0;
    int row2_ = 0;
};

} // namespace plimbo
