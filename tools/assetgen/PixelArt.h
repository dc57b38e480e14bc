// The text pixel maps of the sheets: blocks of rows, one palette character per pixel.
#pragma once

#include "Image.h"
#include "Palette.h"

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
    int line = 0; // line of the header, for messages
    std::vector<std::string> rows;
    Image picture; // the rows through the palette
};

// Parses "<kind> <name>" headers, each followed by its rows up to a blank line or the end.
// Lines starting with '#' are comments. Throws SourceError for an unknown header, a block
// without rows, ragged rows or a character the palette does not define.
std::vector<ArtBlock> ParsePixelArt(std::string_view text, const std::string& source,
                                    const Palette& palette);

} // namespace plimbo
