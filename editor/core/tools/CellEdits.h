// What several tools share: changing a block of cells as one step, and the frames they draw
// over cells.
#pragma once

#include "editor/core/tools/Tool.h"

#include <cstdint>
#include <optional>

namespace plimbo {

// All the grid's cells as a block.
CellBlock WholeGrid(const Grid& grid);

// Stores `code` in every cell of `block` inside the grid, one step of the history, and draws
// them. True when a cell changed.
bool FillBlock(ToolContext& context, const CellBlock& block, std::uint8_t code);

// A frame two pixels wide just inside `rect`, solid or in dashes of black and white.
void DrawSolidFrame(PixelSurface& pixels, const PixelRect& rect, Pixel colour);
void DrawDashedFrame(PixelSurface& pixels, const PixelRect& rect);

} // namespace plimbo
