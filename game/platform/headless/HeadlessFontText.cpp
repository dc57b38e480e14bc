// The WebAssembly headless runner draws its texts from the shipped font file, measured as the
// desktop measures and painted by stb_truetype: no SDL2_ttf under node.
#include "game/platform/headless/HeadlessPlatform.h"
#include "game/text/font/FontTextRasterizer.h"

namespace plimbo {

std::unique_ptr<TextRasterizer> MakeHeadlessText() {
    FontTables font = FontTextRasterizer::LoadFont(PLIMBO_FONT_FILE);
    auto paint = [font](const GlyphRequest& r) {
        return font.Paint(r.text, r.pixels, r.width, r.height, r.baseline);
    };
    return std::make_unique<FontTextRasterizer>(font, paint);
}

} // namespace plimbo
