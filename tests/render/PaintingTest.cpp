// A display that keeps its drawing until asked paints exactly what one painting at once does,
// across pictures that draw over the one before and texts the cache has let go.
#include "tests/render/DrawingFixture.h"
#include "game/sim/Plimbo.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

using DeferredPainting = DrawingFixture;

// Three pictures: the first fills the whole buffer (and leaves the fill out under opaque
// copies when kept), the two after it draw over what is there (a part filled, sprites, texts). The
// text of the first picture is dropped by the cache when the second picture ends, while the kept
// list still needs it.
void DrawPictures(Display& d) {
    d.Fill(d.ScreenRect, 0x00336699);
    d.Copy(10, 10, kTileSheet, Rect32{0, 0, 32, 32}, false);
    d.Copy(600, 460, kTileSheet, Rect32{32, 64, 96, 96}, true);
    d.DrawText(630, 5, "12");
    // A band of opaque cells with a gap, the band below it, an opaque copy across the first
    // band, a keyed copy under one of the cells, and a copy cut short by the sheet's edge.
    d.Copy(0, 195, kTileSheet, Rect32{64, 0, 96, 32}, true);
    for (const int x : {-10, 22, 60}) {
        d.Copy(x, 200, kTileSheet, Rect32{0, 32, 32, 64}, false);
    }
    d.Copy(0, 232, kTileSheet, Rect32{32, 32, 64, 64}, false);
    d.Copy(100, 210, kTileSheet, Rect32{0, 0, 32, 32}, false);
    d.Copy(400, 300, kTileSheet, Rect32{kGameSheetWidth - 20, 0, kGameSheetWidth + 12, 32}, false);
    d.EndPicture();

    d.Fill(Rect32{-5, 100, 200, 150}, 0x00FF0000);
    d.Copy(-7, 120, kCoinSheet, Rect32{0, 0, 24, 24}, true);
    d.DrawText(20, 110, "34");
    d.EndPicture();

    d.SetTextColour(0x0000FF00);
    d.DrawText(25, 115, "5");
    d.Copy(300, -3, kTileSheet, Rect32{64, 0, 80, 40}, false);
    d.EndPicture();
}

TEST_F(DeferredPainting, KeptDrawingPaintsWhatDrawingAtOnceDoes) {
    DrawPictures(g.screen.display);
    const Surface atOnce = Buffer();

    FakePlatform otherPlatform;
    Game other{otherPlatform};
    InitScreen(other);
    Display& kept = other.screen.display;
    kept.SetPainting(Painting::WhenAsked);
    const Surface before = kept.BackBuffer;
    DrawPictures(kept);
    EXPECT_EQ(kept.BackBuffer.pixels, before.pixels); // nothing painted yet
    kept.Paint();
    EXPECT_EQ(kept.BackBuffer.pixels, atOnce.pixels);

    // A fill of the whole buffer starts afresh; switching back paints what is kept.
    kept.Fill(kept.ScreenRect, 0x00010203);
    kept.DrawText(0, 0, "6");
    kept.SetPainting(Painting::AtOnce);
    EXPECT_EQ(kept.BackBuffer.At(0, 0), PixelOfBgr(0x0000FF00));
    EXPECT_EQ(kept.BackBuffer.At(639, 479), 0x00010203u);
}

// One of a run of pictures over a scrolling view: each fills the whole buffer (but picture 5,
// drawn over the one before), then draws ground cells, a sprite partly over them, a part
// filled and a text that move with `step`; the sky changes at step 4.
void DrawScrolledPicture(Display& d, int step) {
    if (step != 5) {
        d.Fill(d.ScreenRect, step < 4 ? 0x00336699 : 0x00102030);
    }
    d.Copy(0, 416, kTileSheet, Rect32{0, 32, 32, 64}, false);
    for (int x = -step * 7; x < 640; x += 32) {
        d.Copy(x, 448, kTileSheet, Rect32{0, 32, 32, 64}, false);
    }
    d.Copy(100 + step * 13, 430 - step * 3, kTileSheet, Rect32{64, 0, 96, 32}, true);
    d.Fill(Rect32{step * 40, 50, step * 40 + 30, 70}, 0x00FF0000);
    d.DrawText(630 - step * 20, -2, std::to_string(step * 11));
    d.EndPicture();
}

TEST_F(DeferredPainting, PicturesPaintedAfterOthersMatchPicturesDrawnAtOnce) {
    FakePlatform otherPlatform;
    Game other{otherPlatform};
    InitScreen(other);
    Display& kept = other.screen.display;
    kept.SetPainting(Painting::WhenAsked);
    // Pictures 2 and 6 are never painted; every other one is asked for twice (the second time
    // there is nothing left to paint).
    const std::vector<int> painted = {0, 1, 3, 4, 5, 7};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        DrawScrolledPicture(g.screen.display, step);
        DrawScrolledPicture(kept, step);
        if (std::find(painted.begin(), painted.end(), step) != painted.end()) {
            kept.Paint();
            kept.Paint();
            EXPECT_EQ(kept.BackBuffer.pixels, Buffer().pixels);
        }
    }

    // A buffer written behind the display's back is painted whole once it is told.
    std::fill(kept.BackBuffer.pixels.begin(), kept.BackBuffer.pixels.end(), 0x00ABCDEFu);
    kept.ForgetPainted();
    DrawScrolledPicture(g.screen.display, 8);
    DrawScrolledPicture(kept, 8);
    kept.Paint();
    EXPECT_EQ(kept.BackBuffer.pixels, Buffer().pixels);
}

class FailingRasterizer : public FakeRasterizer {
public:
    TextImage Render(const FontSpec&, std::string_view) override {
        throw std::runtime_error("no font");
    }
};

TEST_F(DeferredPainting, ATextThatCannotBeRenderedFailsWhereItIsDrawn) {
    FailingRasterizer failing;
    platform.text = &failing;
    InitScreen(g);
    g.screen.display.SetPainting(Painting::WhenAsked);
    EXPECT_THROW(g.screen.display.DrawText(0, 0, "1"), std::runtime_error);
}

} // namespace
} // namespace plimbo::test
