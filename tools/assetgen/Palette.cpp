// Parsing of the colour legend.
#include "tools/assetgen/Palette.h"

#include "tools/assetgen/TextLines.h"

#include <cstdlib>

namespace plimbo {

namespace {
constexpr std::size_t kHexDigits = 6;

std::optional<std::uint32_t> ParseHex(const std::string& word) {
    if (word.size() != kHexDigits ||
        word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    const unsigned long v = std::strtoul(word.c_str(), nullptr, 16);
    return RgbPixel(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v));
}
} // namespace

Palette Palette::Parse(std::string_view text, const std::string& source) {
    Palette palette;
    for (const TextLine& line : SplitLines(text)) {
        if (line.text.empty() || line.text[0] == '#') {
            continue;
        }
        const char symbol = line.text[0];
        if (symbol == ' ' || symbol == '\t') {
            throw SourceError(source, line.number, "a colour line starts with its character");
        }
        const std::vector<std::string> words = SplitWords(std::string_view(line.text).substr(1));
        if (words.empty()) {
            throw SourceError(source, line.number, "missing RRGGBB colour");
        }
        const std::optional<std::uint32_t> colour = ParseHex(words[0]);
        if (!colour) {
            throw SourceError(source, line.number, "bad colour '" + words[0] + "'");
        }
        Entry& entry = palette.entries_[static_cast<unsigned char>(symbol)];
        if (entry.defined) {
            throw SourceError(source, line.number,
                              std::string("character '") + symbol + "' defined twice");
        }
        entry.defined = true;
        entry.colour = *colour;
        for (std::size_t i = 1; i < words.size(); ++i) {
            entry.name += (i > 1 ? " " : "") + words[i];
        }
    }
    return palette;
}

std::optional<std::uint32_t> Palette::Find(char symbol) const {
    const Entry& entry = entries_[static_cast<unsigned char>(symbol)];
    if (!entry.defined) {
        return std::nullopt;
    }
    return entry.colour;
}

const std::string& Palette::NameOf(char symbol) const {
    return entries_[static_cast<unsigned char>(symbol)].name;
}

} // namespace plimbo
