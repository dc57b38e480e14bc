// Icons cut from the tile sheet: placement, scaling and the white key.
#include "game/platform/sdl/IconArt.h"

#include "level/Catalogue.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;

// A sheet of game size: white everywhere, one 18 x 32 sprite of red with a blue top-left
// pixel at the player's place.
Surface PlayerSheet() {
    Surface sheet(kGameSheetWidth, kGameSheetHeight, kSheetKeyColour);
    const SheetRect r = sprite::kPlayerRight;
    for (int y = 0; y < r.h * kGameSheetScale; ++y) {
        for (int x = 0; x < r.w * kGameSheetScale; ++x) {
            sheet.At(r.x * kGameSheetScale + x, r.y * kGameSheetScale + y) = kRed;
        }
    }
    sheet.At(r.x * kGameSheetScale, r.y * kGameSheetScale) = kBlue;
    return sheet;
}

std::uint32_t At(const Surface& icon, int x, int y) {
    return icon.At(x, y);
}

TEST(IconArt, SpriteIsCentredAndScaledByWholePixels) {
    const Surface icon = CutIcon(PlayerSheet(), GameIconSprite(), 64);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.pixels.size(), 64u * 64u);
    // 18 x 32 doubled is 36 x 64, centred: columns 14..49.
    EXPECT_EQ(At(icon, 13, 0), 0u);
    EXPECT_EQ(At(icon, 14, 0), 0xFF0000FFu); // the blue pixel, doubled
    EXPECT_EQ(At(icon, 15, 1), 0xFF0000FFu);
    EXPECT_EQ(At(icon, 16, 0), 0xFFFF0000u);
    EXPECT_EQ(At(icon, 49, 63), 0xFFFF0000u);
    EXPECT_EQ(At(icon, 50, 63), 0u);
}

TEST(IconArt, WhiteIsTransparentAndNearWhiteIsNot) {
    Surface sheet = PlayerSheet();
    const SheetRect r = sprite::kPlayerRight;
    sheet.At(r.x * kGameSheetScale + 1, r.y * kGameSheetScale) = kSheetKeyColour;
    sheet.At(r.x * kGameSheetScale + 2, r.y * kGameSheetScale) = 0x00FFFFFE;
    const Surface icon = CutIcon(sheet, r, 32); // 18 x 32 at columns 7..24
    EXPECT_EQ(At(icon, 8, 0), 0u);
    EXPECT_EQ(At(icon, 9, 0), 0xFFFFFFFEu);
}

TEST(IconArt, SmallIconSamplesDownAndEditorIconIsACoinBox) {
    const Surface icon = CutIcon(PlayerSheet(), GameIconSprite(), 16);
    EXPECT_EQ(At(icon, 8, 8), 0xFFFF0000u);
    EXPECT_EQ(At(icon, 0, 8), 0u);
    const SheetRect box = EditorIconSprite();
    const CellInfo* j = FindCell('J');
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->role, CellRole::CoinBox);
    EXPECT_EQ(box.x, j->gamePos.x);
    EXPECT_EQ(box.y, j->gamePos.y);
}

} // namespace
} // namespace plimbo
