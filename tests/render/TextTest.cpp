// Texts: kept renders, drawing on a clear background, colours, and the real font.
#include "tests/render/DrawingFixture.h"
#include "game/sim/Plimbo.h"
#include "game/text/ttf/TtfTextRasterizer.h"

namespace plimbo::test {
namespace {

using Text = DrawingFixture;

TEST_F(Text, ATextIsRenderedOnceUntilItChanges) {
    SetGrid({"AAA"});
    g.world.Lives = 5;
    g.world.MaxHealth = 3;
    g.world.Health = 1;
    g.world.Fps = 60;
    DrawFrame(g);
    const int firstRenders = platform.fakeText.renders;
    const std::size_t kept = g.screen.display.KeptTexts();
    EXPECT_EQ(firstRenders, 3); // coins, lives, frame rate
    DrawFrame(g);
    DrawFrame(g);
    EXPECT_EQ(platform.fakeText.renders, firstRenders);
    g.world.Coins = 1;
    DrawFrame(g);
    EXPECT_EQ(platform.fakeText.renders, firstRenders + 1);
    EXPECT_EQ(g.screen.display.KeptTexts(), kept); // the old count is no longer kept

    // The same text in another font is another picture.
    Display& d = g.screen.display;
    d.SetFont(FontSpec{"Century Gothic", 36});
    d.DrawText(0, 0, "1");
    EXPECT_EQ(platform.fakeText.renders, firstRenders + 2);
}

// Half coverage everywhere, to see blending.
class HalfRasterizer : public FakeRasterizer {
public:
    TextImage Render(const FontSpec& font, std::string_view text) override {
        TextImage image = FakeRasterizer::Render(font, text);
        image.alpha.assign(image.alpha.size(), 128);
        image.alpha[0] = 0;
        return image;
    }
};

TEST_F(Text, TextsBlendOnAClearBackgroundInTheirColourAndStayOnTheBuffer) {
    HalfRasterizer half;
    platform.text = &half;
    InitScreen(g);
    Display& d = g.screen.display;
    FillRect(d.BackBuffer, d.ScreenRect, 0x00204060);
    d.SetTextColour(0x00FF0000); // blue in the order texts are given their colour in
    d.DrawText(10, 10, "ab");
    EXPECT_EQ(d.BackBuffer.At(10, 10), 0x00204060u); // no coverage: untouched
    // Each channel (text * 128 + background * 127) / 255, rounded.
    EXPECT_EQ(d.BackBuffer.At(11, 10), 0x001020B0u);
    EXPECT_EQ(d.BackBuffer.At(29, 29), 0x001020B0u);
    EXPECT_EQ(d.BackBuffer.At(30, 10), 0x00204060u);
    // Off every edge: exactly the part on the buffer is drawn ("abc" is 30 x 20).
    const struct {
        int x;
        int y;
        Rect32 drawn;
    } edges[] = {
        {-15, -10, {0, 0, 15, 10}},         {635, 470, {635, 470, 640, 480}},
        {-29, 100, {0, 100, 1, 120}},       {639, -19, {639, 0, 640, 1}},
        {-30, 100, {}},                     {640, 100, {}},
        {5, 480, {}},                       {5, -20, {}},
        {-1000000, 5, {}},                  {5, 1000000, {}},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(std::to_string(e.x) + ", " + std::to_string(e.y));
        FillRect(d.BackBuffer, d.ScreenRect, 0x00204060);
        d.DrawText(e.x, e.y, "abc");
        const Rect32 area = DrawnArea(d.BackBuffer, 0x00204060);
        EXPECT_EQ(area, e.drawn);
        if (e.drawn.Right != 0) {
            EXPECT_EQ(d.BackBuffer.At(e.drawn.Right - 1, e.drawn.Bottom - 1), 0x001020B0u);
        }
    }
}

TEST(TtfTextRasterizer, FindsTheFamilyOrItsSubstitute) {
    TtfTextRasterizer text;
    const std::string urw = text.FontFileFor(kSubstituteFamily);
    ASSERT_FALSE(urw.empty()) << "fonts-urw-base35 is one of the project's packages";
    EXPECT_NE(urw.find("URWGothic-Book"), std::string::npos) << urw;
    EXPECT_EQ(text.FontFileFor("No Such Family At All"), urw);
    EXPECT_FALSE(text.FontFileFor("Century Gothic").empty());
}

TEST(TtfTextRasterizer, MeasuresAndRendersAtNinetySixDpi) {
    TtfTextRasterizer text;
    const FontSpec menu{"Century Gothic", 36};
    const FontSpec play{"Century Gothic", 24};
    const int h36 = text.LineHeight(menu);
    const int h24 = text.LineHeight(play);
    // 36 points at 96 dpi are 48 pixels to the em; a line is at least that.
    EXPECT_GE(h36, 48);
    EXPECT_LT(h36, 80);
    EXPECT_NEAR(h24 * 1.5, h36, 3);
    EXPECT_GT(text.TextWidth(play, "     100"), text.TextWidth(play, "100"));
    EXPECT_EQ(text.TextWidth(play, ""), 0);

    const TextImage image = text.Render(menu, "New Game");
    EXPECT_EQ(image.width, text.TextWidth(menu, "New Game"));
    EXPECT_EQ(image.height, h36);
    ASSERT_EQ(image.alpha.size(), static_cast<std::size_t>(image.width * image.height));
    int inked = 0;
    for (std::uint8_t a : image.alpha) {
        inked += a > 0 ? 1 : 0;
    }
    EXPECT_GT(inked, image.width * image.height / 20);
    EXPECT_LT(inked, image.width * image.height / 2);
    EXPECT_EQ(text.Render(menu, "").width, 0);
}

} // namespace
} // namespace plimbo::test
