// Measuring from the font's tables, painting through the painter.
#include "game/text/font/FontTextRasterizer.h"

#include "game/sim/ProgramOutcome.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace plimbo {

FontTextRasterizer::FontTextRasterizer(FontTables font, GlyphPainter painter)
    : font_(std::move(font)), painter_(std::move(painter)) {}

FontTables FontTextRasterizer::LoadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error = "cannot be read";
    if (in.bad() || bytes.empty()) {
        throw StartupError{"Cannot load the font \"" + path + "\": " + error};
    }
    std::optional<FontTables> font = FontTables::Parse(std::move(bytes), error);
    if (!font) {
        throw StartupError{"Cannot load the font \"" + path + "\": " + error};
    }
    return std::move(*font);
}

int FontTextRasterizer::TextWidth(const FontSpec& font, std::string_view text) {
    return font_.TextWidth(text, PixelsOfPoints(font.points));
}

int FontTextRasterizer::LineHeight(const FontSpec& font) {
    return font_.Metrics(PixelsOfPoints(font.points)).LineHeight();
}

TextImage FontTextRasterizer::Render(const FontSpec& font, std::string_view text) {
    const double pixels = PixelsOfPoints(font.points);
    const FontSizeMetrics m = font_.Metrics(pixels);
    TextImage image;
    image.height = m.LineHeight();
    const FontTables::Line line = font_.Layout(text, pixels);
    image.width = line.width;
    const std::size_t size =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (size == 0) {
        return image;
    }
    GlyphRequest request{std::string(text), pixels,      image.width, image.height,
                         image.height - m.height + m.ascent, line.origin};
    image.alpha = painter_ ? painter_(request) : std::vector<std::uint8_t>{};
    image.alpha.resize(size, 0); // a painter that could not draw leaves the text clear
    return image;
}

} // namespace plimbo
