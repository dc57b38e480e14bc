// The programs' icons, cut from the sprite art of the game's tile sheet "Ting.bmp": the
// window icon of the desktop game and the launcher icons of both programs.
#pragma once

#include "sheet/SheetLayout.h"
#include "pixels/Surface.h"

#include <cstdint>

namespace plimbo {

// The sheet's own white, left out of keyed copies, becomes transparent in an icon.
inline constexpr std::uint32_t kSheetKeyColour = 0x00FFFFFF;

// The sprites the two programs show: the player for the game, a coin box for the editor.
SheetRect GameIconSprite();
SheetRect EditorIconSprite();

// The sprite `rect` (editor-sheet pixels, doubled on `tileSheet`) centred on a transparent
// square of `size` pixels (AA: opacity), scaled up by the largest whole factor that fits,
// pixel by pixel.
// Parts of the rectangle outside the sheet stay transparent.
Surface CutIcon(const Surface& tileSheet, SheetRect rect, int size);

} // namespace plimbo
