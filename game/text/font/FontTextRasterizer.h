// Text measured from the tables of one shipped font file, with glyphs painted by whoever can
// draw them (the page's canvas). The web builds carry a single font, so every family asked
// for is drawn in it, as the desktop substitutes its own font for a missing family.
#pragma once

#include "game/sim/Platform.h"
#include "game/text/font/FontTables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plimbo {

// What the painter is asked to draw: `text` at `pixels` size in a picture `width` x `height`,
// its baseline `baseline` rows from the top and its start `origin` columns from the left. It
// answers width * height coverage values.
struct GlyphRequest {
    std::string text;
    double pixels = 0;
    int width = 0;
    int height = 0;
    int baseline = 0;
    int origin = 0;
};
using GlyphPainter = std::function<std::vector<std::uint8_t>(const GlyphRequest&)>;

// Made by a web platform and kept for the life of the game.
class FontTextRasterizer final : public TextRasterizer {
public:
    FontTextRasterizer(FontTables font, GlyphPainter painter);

    // Reads the font file at `path`; throws StartupError naming it when it is missing or
    // not a usable font.
    static FontTables LoadFont(const std::string& path);

    int TextWidth(const FontSpec& font, std::string_view text) override;
    int LineHeight(const FontSpec& font) override;
    // LineHeight high with the leading above the glyphs, as the desktop lays a line out.
    TextImage Render(const FontSpec& font, std::string_view text) override;

private:
    FontTables font_;
    GlyphPainter painter_;
};

} // namespace plimbo
