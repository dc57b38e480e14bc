// What the editor shows for each cell code: the picture in the view and the label in the
// palette and the tooltip, both telling what the game makes of the cell.
#pragma once

#include "level/Catalogue.h"

#include <cstdint>
#include <optional>

namespace plimbo {

// The catalogue's editor column, corrected where it would mislead a level maker:
// - a spawner shows the actor the game puts there (so "O" shows the walking mushroom and "P"
//   the metal duck), and "3" shows lava with the jumper over it, as the game turns the cell
//   into lava under a lava jumper;
// - a code with no editor picture but a game picture ("6", "7") shows the game's picture,
//   which the editor's sheet holds at half the size.
struct CellPicture {
    EditorDraw draw = EditorDraw::None;
    SheetPos pos;                     // meaningful for Copy and And
    std::optional<SheetRect> overlay; // drawn over the copy where its pixels are not white
};

// The picture for a cell byte; EditorDraw::None for a byte that is no code or the empty cell.
CellPicture EditorPictureOf(std::uint8_t code);

// The label the editor gives a code: the palette's label, with the spawners named after the
// actor they put into play; "" for a code without a palette entry and for a byte that is no code.
const char* EditorLabelOf(std::uint8_t code);

} // namespace plimbo
