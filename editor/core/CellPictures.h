// What the editor shows for each cell code: the picture in the view and the palette, and the
// label in the palette and the tooltip, both telling what the game makes of the cell.
#pragma once

#include "editor/core/PixelSurface.h"
#include "level/Catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace plimbo {

inline constexpr Pixel kViewBackground = Rgb(0, 255, 255); // cyan: the sky

// The catalogue's editor column, corrected where it would mislead a level maker:
// - a spawner shows the actor the game puts there, on the sky (so "O" shows the walking
//   mushroom and "P" the metal duck), and "3" shows lava with the jumper over it, as the game
//   turns the cell into lava under a lava jumper;
// - the start shows the player standing in it, not the empty box the sheet gives it;
// - a box or brick that holds something carries a half-size badge of its content in the lower
//   right corner, so "J", "K", "L", "4", "5", "R" and "S" no longer look alike;
// - a code with no editor picture but a game picture ("6", "7") shows the game's picture,
//   which the editor's sheet holds at half the size.
struct CellPicture {
    // The base: Copy and And take the sheet cell at `pos` (And over the sky), Fill and None
    // show the sky.
    EditorDraw draw = EditorDraw::None;
    SheetPos pos;
    // Drawn full size over the base wherever its pixels are not white, `overlayLeft` pixels
    // from the cell's left edge.
    std::optional<SheetRect> overlay;
    int overlayLeft = 0;
    // Drawn at half size on a patch of sky in the lower right quarter, keyed on white.
    std::optional<SheetRect> badge;
};

// The picture for a cell byte; EditorDraw::None for a byte that is no code or the empty cell.
CellPicture EditorPictureOf(std::uint8_t code);

// The label the editor gives a code: the palette's label, with the spawners named after the
// actor they put into play and each pipe piece after the piece its picture shows; "" for a
// code without a palette entry and for a byte that is no code.
const char* EditorLabelOf(std::uint8_t code);

// The cell sizes the view can show, in pixels; the middle one is the sheet's own.
inline constexpr std::array<int, 3> kCellSizes{8, 16, 32};
inline constexpr int kDefaultCellPx = 16;

// Every byte's picture at every cell size, made once from the sheet, so that drawing a cell is
// one copy whatever its code. At 16 pixels a picture is exactly what the sheet gives the cell;
// 32 doubles each pixel, 8 averages each 2 x 2 block. Owned by the view that draws with it.
class CellPictureBook {
public:
    // `sheet` must be the editor's 80 x 160 sheet.
    explicit CellPictureBook(const PixelSurface& sheet);

    // The picture of `code` (any byte; a byte without a picture shows the sky) at `cellPx`,
    // which must be one of kCellSizes.
    const PixelSurface& Of(std::uint8_t code, int cellPx) const;

private:
    static std::size_t SizeIndex(int cellPx);
    // Slot 0 is the sky; each code of the catalogue has its own slot.
    std::array<std::uint8_t, 256> slotOf_{};
    std::array<std::vector<PixelSurface>, kCellSizes.size()> pictures_;
};

} // namespace plimbo
