// Text measuring and rendering with SDL2_ttf, fonts found by family name through fontconfig.
// Both platforms use it, so a headless picture matches the desktop's pixel for pixel.
#pragma once

#include "game/sim/render/TextRasterizer.h"

#include <memory>
#include <string>

namespace plimbo {

// Family names tried, in this order, when the one asked for is not on the system: a font of
// the same design, then the system's default sans.
inline constexpr const char* kSubstituteFamily = "URW Gothic";
inline constexpr const char* kDefaultFamily = "sans-serif";
// Sizes are points at this resolution.
inline constexpr int kFontDpi = 96;

// Made by a platform (through a TextMaker) and kept for the life of the program. It holds its own fontconfig set-up
// and SDL2_ttf fonts, opened on first use and kept, and gives all of them back when destroyed.
// A font that cannot be found or opened is failure 53 (docs/architecture.md).
class TtfTextRasterizer final : public TextRasterizer {
public:
    TtfTextRasterizer();
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    int TextWidth(const FontSpec& font, std::string_view text) override;
    // The font's recommended distance between lines (its glyph height when that is more).
    int LineHeight(const FontSpec& font) override;
    // A picture TextWidth wide and LineHeight high; the line's leading lies above the glyphs.
    TextImage Render(const FontSpec& font, std::string_view text) override;

    // The file of the font used for `family`: the family itself when the system has it, else
    // kSubstituteFamily, else the default sans. Empty when fontconfig finds nothing at all.
    std::string FontFileFor(const std::string& family);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The TextMaker of the headless and the desktop platform.
inline std::unique_ptr<TextRasterizer> MakeTtfText() {
    return std::make_unique<TtfTextRasterizer>();
}

} // namespace plimbo
