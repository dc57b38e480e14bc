// The page measures its texts from the shipped font file exactly as the desktop's text
// renderer does, and paints them where the desktop does.
#include "game/text/font/FontTables.h"
#include "game/text/ttf/TtfTextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace plimbo {
namespace {

constexpr const char* kGameFont = "Century Gothic";
constexpr int kSizes[] = {24, 36};

FontTables ShippedFont() {
    std::ifstream in(PLIMBO_WEB_FONT, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    std::optional<FontTables> font = FontTables::Parse(std::move(bytes), error);
    if (!font) {
        ADD_FAILURE() << PLIMBO_WEB_FONT << ": " << error;
        std::abort();
    }
    return *font;
}

TEST(WebFont, UsesTheDesktopsFont) {
    TtfTextRasterizer desktop;
    EXPECT_EQ(desktop.FontFileFor(kGameFont), PLIMBO_WEB_FONT);
}

TEST(WebFont, LineHeightsAreTheDesktops) {
    const FontTables font = ShippedFont();
    TtfTextRasterizer desktop;
    for (const int points : kSizes) {
        EXPECT_EQ(font.Metrics(PixelsOfPoints(points)).LineHeight(),
                  desktop.LineHeight({kGameFont, points}))
            << points << " points";
    }
    EXPECT_EQ(font.Metrics(PixelsOfPoints(36)).LineHeight(), 58); // the line gap counted
}

TEST(WebFont, WidthsAreTheDesktops) {
    const FontTables font = ShippedFont();
    TtfTextRasterizer desktop;
    // The status line's fixed places and numbers, the menu, failure lines, and texts whose
    // kerning pairs, side bearings or last glyph's ink decide their width.
    for (const char* text :
         {"        100", "     100", "0123456789", " x 5", " x -1", "Resume", "New Game",
          "Speed: 50", "Sound: True", "Sound: False", "End", "Feil: 53, File not found",
          "Type mismatch", "AV To WAY", "VAVAVAVA", "Feil", "P,", "F.", "fj", "jjj"}) {
        for (const int points : kSizes) {
            EXPECT_EQ(font.TextWidth(text, PixelsOfPoints(points)),
                      desktop.TextWidth({kGameFont, points}, text))
                << '"' << text << "\" at " << points;
        }
    }
}

TEST(WebFont, PaintsGlyphsWhereTheDesktopDoes) {
    const FontTables font = ShippedFont();
    TtfTextRasterizer desktop;
    const FontSpec gameFont{kGameFont, 36};
    const double px = PixelsOfPoints(36);
    const FontSizeMetrics m = font.Metrics(px);
    // "jjj" starts with ink left of its pen, so its picture starts before the line does.
    for (const char* text : {"End", "jjj"}) {
        const TextImage want = desktop.Render(gameFont, text);
        const std::vector<std::uint8_t> got =
            font.Paint(text, px, want.width, want.height, want.height - m.height + m.ascent);
        // The rows and columns the glyphs cover agree to within a pixel at each edge.
        auto extent = [&](const std::vector<std::uint8_t>& a) {
            int x0 = want.width, y0 = want.height, x1 = -1, y1 = -1;
            for (int y = 0; y < want.height; ++y) {
                for (int x = 0; x < want.width; ++x) {
                    if (a[static_cast<std::size_t>(y * want.width + x)] > 128) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y);
                        x1 = std::max(x1, x), y1 = std::max(y1, y);
                    }
                }
            }
            return std::vector<int>{x0, y0, x1, y1};
        };
        const std::vector<int> a = extent(want.alpha);
        const std::vector<int> b = extent(got);
        ASSERT_GE(a[2], 0) << text;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(a[i], b[i], 1) << text << " edge " << i;
        }
    }
}

TEST(WebFont, RefusesWhatIsNoFont) {
    std::string error;
    EXPECT_FALSE(FontTables::Parse({}, error));
    EXPECT_FALSE(FontTables::Parse(std::vector<std::uint8_t>(64, 0x41), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace plimbo
