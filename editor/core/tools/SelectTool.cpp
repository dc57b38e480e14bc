// Marking a block, and copying, cutting, emptying and pasting it.
#include "editor/core/tools/SelectTool.h"

#include "editor/core/tools/BlockText.h"
#include "level/Catalogue.h"

namespace plimbo {

const ToolInfo& SelectTool::Info() const {
    static const ToolInfo info{
        "Select",
        'S',
        "Select (S): drag to mark a block; Ctrl+C copies, Ctrl+X cuts, Delete empties, "
        "Ctrl+V pastes at the pointer, Esc drops the mark",
        {"................", "................", ".###.###.###.##.", ".#............#.",
         ".#............#.", "................", ".#............#.", ".#............#.",
         ".#............#.", "................", ".#............#.", ".#............#.",
         ".##.###.###.###.", "................", "................", "................"},
    };
    return info;
}

void SelectTool::Dropped(const CellBlock& block, ToolContext& context) {
    (void)context;
    marked_ = block;
}

void SelectTool::Cancel(ToolContext& context) {
    BlockTool::Cancel(context);
    marked_.reset();
}

std::optional<CellBlock> SelectTool::Marked(const Grid& grid) const {
    if (!marked_) {
        return std::nullopt;
    }
    const CellBlock block = marked_->Intersected(WholeGrid(grid));
    return block.IsEmpty() ? std::nullopt : std::optional(block);
}

bool SelectTool::Copy(ToolContext& context) const {
    const auto block = Marked(context.model.Cells());
    if (!block) {
        return false;
    }
    context.clipboard.SetText(BlockText(context.model.Cells(), *block));
    return true;
}

bool SelectTool::Paste(const std::optional<ToolPointer>& pointer, ToolContext& context) {
    const Grid& grid = context.model.Cells();
    const std::optional<Grid> block = ParseBlockText(context.clipboard.Text());
    const auto under = pointer ? pointer->Cell(grid) : std::nullopt;
    const auto marked = Marked(grid);
    if (!block || (!under && !marked)) {
        return false;
    }
    const int left = under ? under->first : marked->left;
    const int top = under ? under->second : marked->top;
    const CellBlock target =
        CellBlock{left, top, left + block->Columns(), top + block->Rows()}.Intersected(
            WholeGrid(grid));
    EditorModel& model = context.model;
    model.BeginStroke();
    for (int r = target.top; r < target.bottom; ++r) {
        for (int c = target.left; c < target.right; ++c) {
            model.PaintCode(c, r, block->Cells(c - left, r - top));
        }
    }
    model.EndStroke();
    context.view.RedrawCells(target);
    marked_ = target;
    return true;
}

bool SelectTool::Key(ToolKey key, const std::optional<ToolPointer>& pointer,
                     ToolContext& context) {
    switch (key) {
    case ToolKey::Escape:
        if (!Dragging() && !marked_) {
            return false;
        }
        Cancel(context);
        return true;
    case ToolKey::Copy:
        return Copy(context);
    case ToolKey::Cut:
        if (!Copy(context)) {
            return false;
        }
        FillBlock(context, *Marked(context.model.Cells()), code::kEmpty);
        return true;
    case ToolKey::Delete:
        if (const auto block = Marked(context.model.Cells())) {
            FillBlock(context, *block, code::kEmpty);
            return true;
        }
        return false;
    case ToolKey::Paste:
        return Paste(pointer, context);
    }
    return false;
}

std::optional<CellBlock> SelectTool::OverlayCells() const {
    return Dragging() ? BlockTool::OverlayCells() : marked_;
}

void SelectTool::DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const {
    if (const auto block = OverlayCells()) {
        DrawDashedFrame(pixels, mapping.RectOf(*block));
    }
}

} // namespace plimbo
