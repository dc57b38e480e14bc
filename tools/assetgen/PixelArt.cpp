// Parsing of the pixel-map blocks.
#include "PixelArt.h"

#include "TextLines.h"

#include <optional>

namespace plimbo {

namespace {
std::optional<ArtKind> KindOf(const std::string& word) {
    if (word == "tile") {
        return ArtKind::Tile;
    }
    if (word == "sprite") {
        return ArtKind::Sprite;
    }
    if (word == "frame") {
        return ArtKind::Frame;
    }
    return std::nullopt;
}

void Finish(ArtBlock& block, const std::string& source, const Palette& palette) {
    if (block.rows.empty()) {
        throw SourceError(source, block.line, "block '" + block.name + "' has no rows");
    }
    const int width = static_cast<int>(block.rows[0].size());
    const int height = static_cast<int>(block.rows.size());
    block.picture = Image(width, height, kKeyWhite);
    for (int y = 0; y < height; ++y) {
        const std::string& row = block.rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != width) {
            throw SourceError(source, block.line + 1 + y,
                              "row is " + std::to_string(row.size()) +
                                  " wide, the block's first "
                                  "row " +
                                  std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            const std::optional<Rgb> colour = palette.Find(row[static_cast<std::size_t>(x)]);
            if (!colour) {
                throw SourceError(source, block.line + 1 + y,
                                  std::string("character '") + row[static_cast<std::size_t>(x)] +
                                      "' at column " + std::to_string(x + 1) +
                                      " is not in the palette");
            }
            block.picture.Set(x, y, *colour);
        }
    }
}
} // namespace

std::vector<ArtBlock> ParsePixelArt(std::string_view text, const std::string& source,
                                    const Palette& palette) {
    std::vector<ArtBlock> blocks;
    bool inBlock = false;
    for (const TextLine& line : SplitLines(text)) {
        if (line.text.empty()) {
            inBlock = false;
            continue;
        }
        if (line.text[0] == '#') {
            continue;
        }
        if (inBlock) {
            blocks.back().rows.push_back(line.text);
            continue;
        }
        const std::vector<std::string> words = SplitWords(line.text);
        const std::optional<ArtKind> kind = words.empty() ? std::nullopt : KindOf(words[0]);
        if (!kind || words.size() != 2) {
            throw SourceError(source, line.number,
                              "expected 'tile CODE', 'sprite NAME' or 'frame N', got '" +
                                  line.text + "'");
        }
        blocks.push_back(ArtBlock{*kind, words[1], line.number, {}, {}});
        inBlock = true;
    }
    for (ArtBlock& block : blocks) {
        Finish(block, source, palette);
    }
    return blocks;
}

} // namespace plimbo
