// The text pixel maps of the sheets: blocks of rows, one palette character per pixel, or
// blocks derived from an earlier one (mirrored, flipped, recoloured).
#pragma once

#include "tools/assetgen/Palette.h"
#include "pixels/Surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// What a block draws: a tile cell by cell code ("tile J"), a sprite rectangle by name
// ("sprite PlayerRight"), or a frame of the turning coin ("frame 3").
enum class ArtKind { Tile, Sprite, Frame };

struct ArtBlock {
    ArtKind kind = ArtKind::Tile;
    std::string name;
    int line = 0;                  // line of the header, for messages
    std::vector<std::string> rows; // palette characters, after any derivation
    Surface picture;                 // the rows through the palette
};

// Parses blocks. A block is a header line and its rows up to a blank line or the end:
//   tile CODE | sprite NAME | frame K
// or a header alone that derives the block from one defined above it:
//   <kind> NAME from <kind> NAME [mirror] [flip] [recolour ab cd ...]
// where mirror swaps left and right, flip top and bottom, and each pair ab turns the
// character a into b. Lines starting with '#' are comments. Throws SourceError for an
// unknown header, a block without rows, ragged rows, an unknown source block or a
// character the palette does not define.
std::vector<ArtBlock> ParsePixelArt(std::string_view text, const std::string& source,
                                    const Palette& palette);

} // namespace plimbo
