// BlitSprite's own clipping on every edge, its modes, and the copy's bounds.
#include "tests/render/DrawingFixture.h"
#include "game/sim/Drawing.h"
#include "game/sim/Plimbo.h"

namespace plimbo::test {
namespace {

using BlittedSprite = DrawingFixture;

struct ClipCase {
    const char* name;
    int destX, destY, width, height;
    Rect32 drawn; // where pixels land; empty for nothing
    int sx, sy;   // the sheet pixel that lands at the region's top-left corner
};

// The sprite at sheet position (16, 32): game sheet pixel (32, 64).
TEST_F(BlittedSprite, ClipsLeftTopAndRightAndCutsTheBottomAtTheBuffer) {
    const ClipCase cases[] = {
        {"inside", 100, 50, 32, 32, {100, 50, 132, 82}, 32, 64},
        {"left edge cut", -10, 50, 32, 32, {0, 50, 22, 82}, 42, 64},
        {"one column left", -31, 50, 32, 32, {0, 50, 1, 82}, 63, 64},
        {"exactly its width left", -32, 50, 32, 32, {}, 0, 0},
        {"beyond its width left", -33, 50, 32, 32, {}, 0, 0},
        {"top edge cut", 100, -5, 32, 32, {100, 0, 132, 27}, 32, 69},
        {"exactly its height above", 100, -32, 32, 32, {}, 0, 0},
        {"right edge cut", 630, 50, 32, 32, {630, 50, 640, 82}, 32, 64},
        {"narrow right edge cut", 630, 50, 18, 32, {630, 50, 640, 82}, 32, 64},
        {"begins at the right edge", 640, 50, 32, 32, {}, 0, 0},
        {"passes the first test, no width", 672, 50, 32, 32, {}, 0, 0},
        {"far right", 673, 50, 32, 32, {}, 0, 0},
        {"bottom reaches past the buffer", 100, 470, 32, 32, {100, 470, 132, 480}, 32, 64},
        {"begins at the bottom edge", 100, 480, 32, 32, {}, 0, 0},
        {"far below", 100, 513, 32, 32, {}, 0, 0},
        {"top-left corner", -8, -8, 32, 32, {0, 0, 24, 24}, 40, 72},
        {"bottom-right corner", 620, 460, 32, 32, {620, 460, 640, 480}, 32, 64},
        {"narrow left cut", -5, 0, 18, 32, {0, 0, 13, 32}, 37, 64},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBuffer();
        BlitSprite(g, kTileSheet, c.destX, c.destY, c.width, c.height, 16, 32, kBlitOpaque);
        EXPECT_TRUE(ShowsCopy(Buffer(), c.drawn, kTileSheetTag, c.sx, c.sy));
    }
}

TEST_F(BlittedSprite, SourceBeyondTheSheetIsLeftOut) {
    // Sheet x 140 + 32 reaches past the 160-pixel sheet: only 20 columns exist.
    BlitSprite(g, kTileSheet, 100, 50, 32, 32, 70, 0, kBlitOpaque);
    EXPECT_TRUE(ShowsCopy(Buffer(), {100, 50, 120, 82}, kTileSheetTag, 140, 0));
    // The coin sheet is 32 high: a 40-high copy from it stops at its last row.
    ClearBuffer();
    BlitSprite(g, kCoinSheet, 0, 0, 32, 40, 16 * 8, 0, kBlitOpaque);
    EXPECT_TRUE(ShowsCopy(Buffer(), {0, 0, 32, 32}, kCoinSheetTag, 256, 0));
}

TEST_F(BlittedSprite, KeyedLeavesOutExactlyWhiteOpaqueCopiesEverything) {
    Surface& sheet = g.screen.display.Sheets[kTileSheet];
    // Sheet position (64, 64) is game pixel (128, 128).
    sheet.At(128, 128) = 0x00FFFFFF;
    sheet.At(129, 128) = 0x00FFFFFE;
    sheet.At(130, 128) = 0x00FEFFFF;
    sheet.At(131, 128) = 0x00FFFEFF;

    BlitSprite(g, kTileSheet, 10, 20, 32, 32, 64, 64, kBlitKeyed);
    EXPECT_EQ(Buffer().At(10, 20), kBackground);
    EXPECT_EQ(Buffer().At(11, 20), 0x00FFFFFFu - 1);
    EXPECT_EQ(Buffer().At(12, 20), 0x00FEFFFFu);
    EXPECT_EQ(Buffer().At(13, 20), 0x00FFFEFFu);
    EXPECT_EQ(Buffer().At(14, 20), SheetPixel(kTileSheetTag, 132, 128));

    ClearBuffer();
    BlitSprite(g, kTileSheet, 10, 20, 32, 32, 64, 64, kBlitOpaque);
    EXPECT_EQ(Buffer().At(10, 20), 0x00FFFFFFu);
    EXPECT_EQ(Buffer().At(11, 20), 0x00FFFFFEu);
}

TEST_F(BlittedSprite, OtherModesAndSheetsDrawNothing) {
    for (std::int32_t mode : {0, kBlitOpaque + 1, kBlitKeyed - 1, -kBlitOpaque}) {
        BlitSprite(g, kTileSheet, 10, 10, 32, 32, 0, 0, mode);
    }
    BlitSprite(g, 2, 10, 10, 32, 32, 0, 0, kBlitOpaque);
    BlitSprite(g, -1, 10, 10, 32, 32, 0, 0, kBlitOpaque);
    EXPECT_EQ(DrawnArea(Buffer()), Rect32{});
}

TEST_F(BlittedSprite, ArithmeticLeavingSixteenBitsIsFailureSix) {
    try {
        BlitSprite(g, kTileSheet, -32768, 0, 32, 32, 0, 0, kBlitOpaque);
        FAIL() << "no failure";
    } catch (const RuntimeFailure& f) {
        EXPECT_EQ(f.Number(), 6);
    }
    // 2 x SrcX is a 16-bit product.
    EXPECT_THROW(BlitSprite(g, kTileSheet, 0, 0, 32, 32, 20000, 0, kBlitOpaque), RuntimeFailure);
}

// The copy itself, with rectangles no caller of BlitSprite makes: it must stay inside both
// surfaces (an address-sanitized build catches a stray write).
TEST(CopyRect, NeverReadsOrWritesOutsideEitherSurface) {
    Surface src = MakeSheet(16, 16, kTileSheetTag);
    struct Case {
        int dx, dy;
        Rect32 src;
        Rect32 drawn;
        int sx, sy;
    };
    const Case cases[] = {
        {2, 3, {0, 0, 16, 16}, {2, 3, 8, 8}, 0, 0},
        {-100, -100, {0, 0, 16, 16}, {}, 0, 0},
        {-3, -2, {0, 0, 16, 16}, {0, 0, 8, 8}, 3, 2},
        {1000, 1000, {0, 0, 16, 16}, {}, 0, 0},
        {0, 0, {-4, -4, 4, 4}, {4, 4, 8, 8}, 0, 0},
        {0, 0, {10, 10, 40, 40}, {0, 0, 6, 6}, 10, 10},
        {0, 0, {5, 5, 5, 9}, {}, 0, 0},
        {0, 0, {9, 9, 2, 2}, {}, 0, 0},
        {2, 2, {-2147483647, -2147483647, 2147483647, 2147483647}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool keyed : {false, true}) {
            Surface dst(8, 8, kBackground);
            CopyRect(dst, c.dx, c.dy, src, c.src, keyed);
            EXPECT_TRUE(ShowsCopy(dst, c.drawn, kTileSheetTag, c.sx, c.sy))
                << "at " << c.dx << ", " << c.dy << " from " << c.src;
        }
    }
}

TEST(FillRect, FillsOnlyThePartOnTheSurface) {
    Surface dst(8, 8, kBackground);
    FillRect(dst, {-5, 6, 3, 100}, 0x00ABCDEF);
    EXPECT_EQ(DrawnArea(dst), (Rect32{0, 6, 3, 8}));
    EXPECT_EQ(dst.At(2, 7), 0x00ABCDEFu);
    FillRect(dst, {5, 5, 5, 9}, 0);
    EXPECT_EQ(dst.At(5, 5), kBackground);
}

} // namespace
} // namespace plimbo::test
