// Texts as pictures: the font a text is asked for in, the coverage picture it becomes, and
// the interface that measures and renders it. Below both the drawing code and the platforms:
// a platform hands the game a rasterizer, the display draws with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// A font asked for by family name and size in points (at 96 dpi).
struct FontSpec {
    std::string name;
    int points = 0;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A rendered text: its size and `alpha`, the glyph coverage 0..255 of each pixel. Kept by the
// caller until the text changes.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha; // width * height coverage values, row by row
};

// Turns text into glyph coverage. The headless and the desktop platform share one, so a
// headless picture matches the desktop's pixel for pixel.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Width and line height of `text` in `font`, in pixels.
    virtual int TextWidth(const FontSpec& font, std::string_view text) = 0;
    virtual int LineHeight(const FontSpec& font) = 0;
    virtual TextImage Render(const FontSpec& font, std::string_view text) = 0;
};

// Makes the rasterizer a platform uses, called once when the game first asks for text (so a
// rasterizer that fails to start fails where the game takes the screen, not before).
using TextMaker = std::function<std::unique_ptr<TextRasterizer>()>;

} // namespace plimbo
