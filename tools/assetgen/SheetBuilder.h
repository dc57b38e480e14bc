// Lays the pixel-map blocks out on the editor's sheet and the coin strip, checking that every
// cell of the catalogue, every sprite and every coin frame is drawn exactly once.
#pragma once

#include "tools/assetgen/PixelArt.h"
#include "level/Catalogue.h"
#include "pixels/Surface.h"

#include <optional>
#include <string>
#include <vector>

namespace plimbo {

inline constexpr int kCoinFrameEditorPx = kCoinFramePx / kGameSheetScale; // 16

struct BuiltSheets {
    Surface editorSheet; // 80 x 160, the editor's sheet; unused pixels white
    Surface coinFrames;  // 144 x 16: the coin frames at editor scale, frame k at x = 16k
};

// The sheet cell a code's picture lies in (editor or game picture), or nothing.
std::optional<SheetPos> SheetCellOf(const CellInfo& info);

// Throws SourceError (naming `source` and the block's line) for a block of an unknown name,
// the wrong size, two blocks that disagree on a shared pixel, or a picture left undrawn.
BuiltSheets BuildSheets(const std::vector<ArtBlock>& blocks, const std::string& source);

// The game's sheets: "Ting.bmp" (the editor sheet doubled) and "Ani.bmp" (the frames doubled).
Surface GameTileSheet(const BuiltSheets& sheets);
Surface GameCoinSheet(const BuiltSheets& sheets);

} // namespace plimbo
