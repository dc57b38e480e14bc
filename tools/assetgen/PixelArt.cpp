// Parsing of the pixel-map blocks and their derivations.
#include "tools/assetgen/PixelArt.h"

#include "tools/assetgen/TextLines.h"

#include <algorithm>
#include <array>
#include <optional>

namespace plimbo {

namespace {
constexpr std::array<NamedValue<ArtKind>, 3> kKinds{{
    {"tile", ArtKind::Tile},
    {"sprite", ArtKind::Sprite},
    {"frame", ArtKind::Frame},
}};

void Paint(ArtBlock& block, const std::string& source, const Palette& palette) {
    if (block.rows.empty()) {
        throw SourceError(source, block.line, "block '" + block.name + "' has no rows");
    }
    const int width = static_cast<int>(block.rows[0].size());
    const int height = static_cast<int>(block.rows.size());
    block.picture = Surface(width, height, kKeyWhite);
    for (int y = 0; y < height; ++y) {
        const std::string& row = block.rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != width) {
            throw SourceError(source, block.line + 1 + y,
                              "row is " + std::to_string(row.size()) +
                                  " wide, the block's first row " + std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            const std::optional<std::uint32_t> colour = palette.Find(row[static_cast<std::size_t>(x)]);
            if (!colour) {
                throw SourceError(source, block.line + 1 + y,
                                  std::string("character '") + row[static_cast<std::size_t>(x)] +
                                      "' at column " + std::to_string(x + 1) +
                                      " is not in the palette");
            }
            block.picture.At(x, y) = *colour;
        }
    }
}

// Applies "from KIND NAME [mirror] [flip] [recolour ab ...]" (words from index 2 on).
void Derive(ArtBlock& block, const std::vector<std::string>& words,
            const std::vector<ArtBlock>& earlier, const std::string& source) {
    const std::optional<ArtKind> kind = words.size() >= 5 ? LookUp(kKinds, words[3]) : std::nullopt;
    if (!kind) {
        throw SourceError(source, block.line, "expected 'from tile|sprite|frame NAME'");
    }
    const auto from = std::find_if(earlier.begin(), earlier.end(), [&](const ArtBlock& b) {
        return b.kind == *kind && b.name == words[4];
    });
    if (from == earlier.end()) {
        throw SourceError(source, block.line,
                          "'" + words[3] + " " + words[4] + "' is not defined above");
    }
    block.rows = from->rows;
    std::array<char, 256> map{};
    for (std::size_t c = 0; c < map.size(); ++c) {
        map[c] = static_cast<char>(c);
    }
    bool recolouring = false;
    for (std::size_t i = 5; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "mirror" && !recolouring) {
            for (std::string& row : block.rows) {
                std::reverse(row.begin(), row.end());
            }
        } else if (w == "flip" && !recolouring) {
            std::reverse(block.rows.begin(), block.rows.end());
        } else if (w == "recolour" && !recolouring) {
            recolouring = true;
        } else if (recolouring && w.size() == 2) {
            map[static_cast<unsigned char>(w[0])] = w[1];
        } else {
            throw SourceError(source, block.line, "unexpected '" + w + "' in a derivation");
        }
    }
    for (std::string& row : block.rows) {
        for (char& c : row) {
            c = map[static_cast<unsigned char>(c)];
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
        const std::optional<ArtKind> kind = words.empty() ? std::nullopt : LookUp(kKinds, words[0]);
        const bool derived = words.size() > 2 && words[2] == "from";
        if (!kind || (words.size() != 2 && !derived)) {
            throw SourceError(source, line.number,
                              "expected 'tile CODE', 'sprite NAME' or 'frame N', got '" +
                                  line.text + "'");
        }
        blocks.push_back(ArtBlock{*kind, words[1], line.number, {}, {}});
        if (derived) {
            Derive(blocks.back(), words, blocks, source);
        } else {
            inBlock = true;
        }
    }
    for (ArtBlock& block : blocks) {
        Paint(block, source, palette);
    }
    return blocks;
}

} // namespace plimbo
