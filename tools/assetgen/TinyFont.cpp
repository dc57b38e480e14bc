// The glyphs of the tiny font: five rows of three pixels each, '#' is ink.
#include "tools/assetgen/TinyFont.h"

#include <array>
#include <cctype>

namespace plimbo {

namespace {
struct Glyph {
    char c;
    const char* rows; // kGlyphHeight rows of kGlyphWidth characters, top row first
};

// clang-format off
constexpr std::array kGlyphs{
    Glyph{'A', ".#." "#.#" "###" "#.#" "#.#"}, Glyph{'B', "##." "#.#" "##." "#.#" "##."},
    Glyph{'C', ".##" "#.." "#.." "#.." ".##"}, Glyph{'D', "##." "#.#" "#.#" "#.#" "##."},
    Glyph{'E', "###" "#.." "##." "#.." "###"}, Glyph{'F', "###" "#.." "##." "#.." "#.."},
    Glyph{'G', ".##" "#.." "#.#" "#.#" ".##"}, Glyph{'H', "#.#" "#.#" "###" "#.#" "#.#"},
    Glyph{'I', "###" ".#." ".#." ".#." "###"}, Glyph{'J', "..#" "..#" "..#" "#.#" ".#."},
    Glyph{'K', "#.#" "#.#" "##." "#.#" "#.#"}, Glyph{'L', "#.." "#.." "#.." "#.." "###"},
    Glyph{'M', "#.#" "###" "###" "#.#" "#.#"}, Glyph{'N', "##." "#.#" "#.#" "#.#" "#.#"},
    Glyph{'O', ".#." "#.#" "#.#" "#.#" ".#."}, Glyph{'P', "##." "#.#" "##." "#.." "#.."},
    Glyph{'Q', ".#." "#.#" "#.#" "##." ".##"}, Glyph{'R', "##." "#.#" "##." "#.#" "#.#"},
    Glyph{'S', ".##" "#.." ".#." "..#" "##."}, Glyph{'T', "###" ".#." ".#." ".#." ".#."},
    Glyph{'U', "#.#" "#.#" "#.#" "#.#" "###"}, Glyph{'V', "#.#" "#.#" "#.#" "#.#" ".#."},
    Glyph{'W', "#.#" "#.#" "###" "###" "#.#"}, Glyph{'X', "#.#" "#.#" ".#." "#.#" "#.#"},
    Glyph{'Y', "#.#" "#.#" ".#." ".#." ".#."}, Glyph{'Z', "###" "..#" ".#." "#.." "###"},
    Glyph{'0', "###" "#.#" "#.#" "#.#" "###"}, Glyph{'1', ".#." "##." ".#." ".#." "###"},
    Glyph{'2', "##." "..#" ".#." "#.." "###"}, Glyph{'3', "##." "..#" ".#." "..#" "##."},
    Glyph{'4', "#.#" "#.#" "###" "..#" "..#"}, Glyph{'5', "###" "#.." "##." "..#" "##."},
    Glyph{'6', ".##" "#.." "###" "#.#" "###"}, Glyph{'7', "###" "..#" ".#." ".#." ".#."},
    Glyph{'8', "###" "#.#" "###" "#.#" "###"}, Glyph{'9', "###" "#.#" "###" "..#" "##."},
    Glyph{'-', "..." "..." "###" "..." "..."}, Glyph{'.', "..." "..." "..." "..." ".#."},
    Glyph{',', "..." "..." "..." ".#." "#.."}, Glyph{':', "..." ".#." "..." ".#." "..."},
    Glyph{'/', "..#" "..#" ".#." "#.." "#.."}, Glyph{'(', ".#." "#.." "#.." "#.." ".#."},
    Glyph{')', ".#." "..#" "..#" "..#" ".#."}, Glyph{'=', "..." "###" "..." "###" "..."},
    Glyph{'"', "#.#" "#.#" "..." "..." "..."}, Glyph{'\'', ".#." ".#." "..." "..." "..."}, Glyph{'+', "..." ".#." "###" ".#." "..."},
};
// clang-format on

const Glyph* FindGlyph(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs) {
        if (g.c == upper) {
            return &g;
        }
    }
    return nullptr;
}
} // namespace

void DrawText(Surface& image, int x, int y, std::string_view text, int scale, std::uint32_t colour) {
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int col = 0; col < kGlyphWidth; ++col) {
                    if (g->rows[row * kGlyphWidth + col] == '#') {
                        FillRect(image, x + col * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
        }
        x += kGlyphAdvance * scale;
    }
}

} // namespace plimbo
