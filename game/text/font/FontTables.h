// One font file, read with stb_truetype, measured the way the desktop's text renderer
// measures: whole-pixel metrics rounded as a hinting renderer rounds them, advances rounded to
// whole pixels, pair kerning added in 26.6, pens floored, the line as wide as its ink or its
// advance. Both web builds (the page and the runner under node) measure with it; the runner
// also paints its glyphs with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// A font's measures at one pixel size, in whole pixels.
struct FontSizeMetrics {
    int ascent = 0;   // baseline below the top of the glyph box
    int descent = 0;  // negative: bottom of the glyph box below the baseline
    int height = 0;   // ascent to descent
    int lineSkip = 0; // the font's distance between lines, its line gap included
    // The line height the game uses: the line distance, or the glyph height when that is more.
    int LineHeight() const { return lineSkip > height ? lineSkip : height; }
};

// Copies share the font's bytes.
class FontTables {
public:
    // Reads `file`; nullopt (and `error` set) when it is not a font stb_truetype can use.
    static std::optional<FontTables> Parse(std::vector<std::uint8_t> file, std::string& error);

    FontSizeMetrics Metrics(double pixelSize) const;
    // One line of `utf8` at `pixelSize` (bytes that are not UTF-8 count as one unknown
    // character each), laid out as the desktop lays it out: each character's pen position, and
    // the line's picture from the leftmost ink (or the pen's start) to the rightmost ink (or
    // the pen's end).
    struct Line {
        std::vector<int> pens; // where each character's pen stands, from the line's start
        int origin = 0;        // where the line starts in its picture (past ink left of it)
        int width = 0;         // the picture's width
    };
    Line Layout(std::string_view utf8, double pixelSize) const;
    int TextWidth(std::string_view utf8, double pixelSize) const { return Layout(utf8, pixelSize).width; }
    // The coverage of `utf8` drawn at `pixelSize` into a `width` x `height` picture with its
    // baseline `baseline` rows from the top, each glyph at its pen.
    std::vector<std::uint8_t> Paint(std::string_view utf8, double pixelSize, int width, int height,
                                    int baseline) const;

private:
    struct Font;
    std::shared_ptr<const Font> font_;
};

// Points at the resolution both platforms draw texts at.
double PixelsOfPoints(int points);

// The characters of `utf8`, one codepoint each.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

} // namespace plimbo
