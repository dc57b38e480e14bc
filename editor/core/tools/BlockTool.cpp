// Dragging a block from corner to corner.
#include "editor/core/tools/BlockTool.h"

#include <algorithm>

namespace plimbo {

void BlockTool::Press(const ToolPointer& pointer, ToolContext& context) {
    const auto cell = pointer.Cell(context.model.Cells());
    if (dragging_ || !cell) {
        return;
    }
    dragging_ = true;
    col1_ = col2_ = cell->first;
    row1_ = row2_ = cell->second;
    Started();
}

bool BlockTool::Move(const ToolPointer& pointer, ToolContext& context) {
    if (!dragging_) {
        return false;
    }
    const Grid& grid = context.model.Cells();
    col2_ = std::clamp(pointer.at.Col(), 0, grid.Columns() - 1);
    row2_ = std::clamp(pointer.at.Row(), 0, grid.Rows() - 1);
    return true;
}

void BlockTool::Release(const ToolPointer& pointer, ToolContext& context) {
    if (dragging_ && pointer.buttons == 0) {
        dragging_ = false;
        Dropped(Block(), context);
    }
}

void BlockTool::Cancel(ToolContext& context) {
    (void)context;
    dragging_ = false;
}

bool BlockTool::Key(ToolKey key, const std::optional<ToolPointer>& pointer,
                    ToolContext& context) {
    (void)pointer;
    if (key != ToolKey::Escape || !dragging_) {
        return false;
    }
    dragging_ = false;
    (void)context;
    return true;
}

std::optional<CellBlock> BlockTool::OverlayCells() const {
    return dragging_ ? std::optional(Block()) : std::nullopt;
}

} // namespace plimbo
