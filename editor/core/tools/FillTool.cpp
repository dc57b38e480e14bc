// The fill: a click fills the region of the clicked cell with the chosen tile.
#include "editor/core/tools/Tool.h"
#include "editor/core/tools/ToolList.h"

#include "level/Catalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plimbo {
namespace {

// The region is every cell reachable from the clicked one through its four neighbours that
// holds the clicked cell's code (an empty cell counts as "A", as it is saved); cells of other
// codes inside it stay. One step.
class FillTool : public Tool {
public:
    const ToolInfo& Info() const override;
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
};

std::uint8_t AsSaved(std::uint8_t code) {
    return code == Grid::kEmpty ? code::kEmpty : code;
}

} // namespace

const ToolInfo& FillTool::Info() const {
    static const ToolInfo info{
        "Fill",
        'F',
        "Fill (F): click to fill the connected area of the clicked tile with the chosen tile",
        {"................", "......##........", ".....####.......", "....##..##......",
         "...##....##.....", "..##......##....", ".##........##...", ".############.#.",
         "..##########..##", "...########...##", "....######....##", ".....####.....##",
         "......##.......#", "................", "................", "................"},
    };
    return info;
}

void FillTool::Press(const ToolPointer& pointer, ToolContext& context) {
    EditorModel& model = context.model;
    const Grid& grid = model.Cells();
    const auto start = pointer.Cell(grid);
    if (!start) {
        return;
    }
    const std::uint8_t region = AsSaved(grid.Cells(start->first, start->second));
    const std::uint8_t code = model.CurrentCode();
    if (AsSaved(code) == region && code == grid.Cells(start->first, start->second)) {
        return;
    }
    // Each cell is marked when it joins the queue, so none is visited twice.
    std::vector<bool> seen(static_cast<std::size_t>(grid.Columns()) *
                           static_cast<std::size_t>(grid.Rows()));
    auto index = [&grid](int c, int r) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.Columns()) +
               static_cast<std::size_t>(c);
    };
    std::vector<std::pair<int, int>> queue{*start};
    seen[index(start->first, start->second)] = true;
    CellBlock touched{start->first, start->second, start->first + 1, start->second + 1};
    model.BeginStroke();
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [c, r] = queue[next];
        model.PaintCode(c, r, code);
        touched = {std::min(touched.left, c), std::min(touched.top, r),
                   std::max(touched.right, c + 1), std::max(touched.bottom, r + 1)};
        const std::pair<int, int> around[] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
        for (const auto& [nc, nr] : around) {
            if (grid.Contains(nc, nr) && !seen[index(nc, nr)] &&
                AsSaved(grid.Cells(nc, nr)) == region) {
                seen[index(nc, nr)] = true;
                queue.push_back({nc, nr});
            }
        }
    }
    model.EndStroke();
    context.view.RedrawCells(touched);
}

bool FillTool::Move(const ToolPointer& pointer, ToolContext& context) {
    (void)pointer, (void)context;
    return false;
}

void FillTool::Release(const ToolPointer& pointer, ToolContext& context) {
    (void)pointer, (void)context;
}

std::unique_ptr<Tool> MakeFillTool() {
    return std::make_unique<FillTool>();
}

} // namespace plimbo
