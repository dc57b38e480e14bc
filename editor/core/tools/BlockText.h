// A block of cells as clipboard text: the level file's own format, so a block copied from one
// editor pastes into another, and rows of codes typed by hand paste too.
#pragma once

#include "editor/core/ViewMapping.h"
#include "level/Grid.h"

#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

// The cells of `block` (inside the grid) as a level file: "W,H", then a row a line, CR LF
// after each, "A" for empty cells.
std::string BlockText(const Grid& grid, const CellBlock& block);

// The block a clipboard text holds: a level file's bytes, or bare rows of codes (CR LF or LF
// line ends; short rows end in "A"). Nothing when the text holds anything but cell codes, or
// a block larger than a grid may be.
std::optional<Grid> ParseBlockText(std::string_view text);

} // namespace plimbo
