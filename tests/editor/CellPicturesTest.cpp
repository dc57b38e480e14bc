// The editor's cell pictures: badges and the start marker set cells apart that the sheet draws
// alike, and every size is made from the 16-pixel picture.
#include "editor/core/CellPictures.h"
#include "tests/editor/PatternSheet.h"

#include <gtest/gtest.h>
#include <string>

namespace plimbo::test {
namespace {

constexpr int kCell = kEditorCellPx;

bool SameQuarter(const PixelSurface& a, const PixelSurface& b, int qx, int qy) {
    const int h = kCell / 2;
    for (int y = qy * h; y < (qy + 1) * h; ++y) {
        for (int x = qx * h; x < (qx + 1) * h; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(CellPictures, BoxesAndBricksThatHoldSomethingCarryABadgeOfIt) {
    const CellPictureBook book(PatternSheet());
    PixelSurface box(kCell, kCell, kViewBackground);
    box.Blit(0, 0, kCell, kCell, PatternSheet(), kCell, kCell, RasterOp::Copy); // the "?" box
    const PixelSurface& brick = book.Of('Q', kCell);
    const std::pair<char, const PixelSurface*> holders[] = {
        {'J', &box}, {'K', &box}, {'L', &box}, {'4', &box}, {'5', &box}, {'R', &brick}, {'S', &brick},
    };
    for (const auto& [code, plain] : holders) {
        const PixelSurface& picture = book.Of(static_cast<std::uint8_t>(code), kCell);
        EXPECT_TRUE(SameQuarter(picture, *plain, 0, 0)) << code << ": the base stays";
        EXPECT_FALSE(SameQuarter(picture, *plain, 1, 1)) << code << ": a badge in the corner";
        for (const auto& [other, unused] : holders) {
            if (other != code) {
                EXPECT_NE(picture, book.Of(static_cast<std::uint8_t>(other), kCell))
                    << code << " and " << other << " look alike";
            }
        }
    }
    // The coin box's badge is the coin; the disguised coin box's too, on the brick.
    EXPECT_EQ(book.Of('J', kCell).At(kCell - 1, kCell - 1), PatternPixel(4 * kCell + 14, 14));
    EXPECT_EQ(book.Of('R', kCell).At(kCell - 8, kCell - 8), PatternPixel(4 * kCell, 0));
    // The empty box and the start no longer share a picture.
    EXPECT_NE(book.Of('Y', kCell), book.Of('M', kCell));
}

TEST(CellPictures, EverySizeIsMadeFromTheSixteenPixelPicture) {
    const CellPictureBook book(PatternSheet());
    for (const char code : std::string("ABJYZ3\x7f")) {
        const auto c = static_cast<std::uint8_t>(code);
        const PixelSurface& at16 = book.Of(c, 16);
        const PixelSurface& at32 = book.Of(c, 32);
        const PixelSurface& at8 = book.Of(c, 8);
        ASSERT_EQ(at32.Width(), 32);
        ASSERT_EQ(at8.Width(), 8);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(at32.At(x, y), at16.At(x / 2, y / 2)) << code << " " << x << "," << y;
            }
        }
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Pixel p[] = {at16.At(2 * x, 2 * y), at16.At(2 * x + 1, 2 * y),
                                   at16.At(2 * x, 2 * y + 1), at16.At(2 * x + 1, 2 * y + 1)};
                const auto mean = [&p](auto part) {
                    return static_cast<std::uint8_t>((part(p[0]) + part(p[1]) + part(p[2]) +
                                                      part(p[3])) / 4);
                };
                ASSERT_EQ(at8.At(x, y), Rgb(mean(RedOf), mean(GreenOf), mean(BlueOf)))
                    << code << " " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(book.Of('A', 8), PixelSurface(8, 8, kViewBackground));
    EXPECT_EQ(book.Of(0x7f, 32), PixelSurface(32, 32, kViewBackground)) << "no code: the sky";
}

} // namespace
} // namespace plimbo::test
