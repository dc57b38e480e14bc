// What several tools share: a block dragged from corner to corner, changing a block of cells
// as one step, and the frames they draw over cells.
#pragma once

#include "editor/core/tools/Tool.h"

#include <cstdint>
#include <optional>

namespace plimbo {

// All the grid's cells as a block.
CellBlock WholeGrid(const Grid& grid);

// A block being dragged: from the cell pressed to the cell under the pointer, held inside the
// grid, so a drag past the edge stops at the edge.
class BlockDrag {
public:
    // Starts at the pointer's cell; false (and nothing started) outside the view or the grid.
    bool Start(const ToolPointer& pointer, const Grid& grid);
    void Follow(const ToolPointer& pointer, const Grid& grid);
    void Stop() { active_ = false; }
    bool Active() const { return active_; }
    // The block from the pressed corner to the other, in whichever order they lie.
    CellBlock Block() const;

private:
    bool active_ = false;
    int col1_ = 0;
    int row1_ = 0;
    int col2_ = 0;
    int row2_ = 0;
};

// Stores `code` in every cell of `block` inside the grid, one step of the history, and draws
// them. True when a cell changed.
bool FillBlock(ToolContext& context, const CellBlock& block, std::uint8_t code);

// A frame two pixels wide just inside `rect`, solid or in dashes of black and white.
void DrawSolidFrame(PixelSurface& pixels, const PixelRect& rect, Pixel colour);
void DrawDashedFrame(PixelSurface& pixels, const PixelRect& rect);

} // namespace plimbo
