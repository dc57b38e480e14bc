// The selection: a dragged block stays marked; copy, cut, delete and paste act on it.
#include "editor/core/tools/BlockTool.h"
#include "editor/core/tools/ToolList.h"

#include "editor/core/tools/BlockText.h"
#include "level/Catalogue.h"

namespace plimbo {
namespace {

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

} // namespace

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

std::unique_ptr<Tool> MakeSelectTool() {
    return std::make_unique<SelectTool>();
}

} // namespace plimbo
