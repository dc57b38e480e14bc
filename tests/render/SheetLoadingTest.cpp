// Loading the sheets: the files' places, the pixel format, fitting, and missing files.
#include "tests/render/DrawingFixture.h"
#include "game/sim/BitmapLoader.h"
#include "tests/level/TempDir.h"

#include <SDL2/SDL.h>

namespace plimbo::test {
namespace {

// Writes `picture` as a 24-bit BMP.
void SaveBmp24(const Surface& picture, const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_BGR24);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    auto* base = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            std::uint8_t* px = base + y * s->pitch + x * 3;
            px[0] = static_cast<std::uint8_t>(p);       // blue
            px[1] = static_cast<std::uint8_t>(p >> 8);  // green
            px[2] = static_cast<std::uint8_t>(p >> 16); // red
        }
    }
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A picture whose pixels are all different, with white and near-white among them.
Surface Sample(int w, int h) {
    Surface s = MakeSheet(w, h, 0x400000);
    s.At(0, 0) = 0x00FFFFFF;
    s.At(1, 0) = 0x00FFFFFE;
    return s;
}

TEST(BitmapLoader, ReadsATwentyFourBitFileAsThirtyTwoBitPixels) {
    TempDir dir;
    const Surface want = Sample(7, 5); // rows of 21 bytes, padded in the file
    SaveBmp24(want, dir.File("p.bmp"));
    const Surface got = LoadBitmapFile(dir.File("p.bmp"));
    EXPECT_EQ(got.width, 7);
    EXPECT_EQ(got.height, 5);
    EXPECT_EQ(got.pixels, want.pixels);
}

TEST(BitmapLoader, AMissingOrUnreadableFileIsAStartupErrorSayingWhatAndWhere) {
    TempDir dir;
    std::FILE* f = std::fopen(dir.File("Broken.bmp").c_str(), "wb");
    std::fputs("BM not really a bitmap", f);
    std::fclose(f);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.File("Ting.bmp"), "Ting.bmp not found in " + dir.Path().string()},
        {dir.Path().string() + "/nowhere/Ting.bmp",
         "Ting.bmp not found in " + dir.Path().string() + "/nowhere (no such folder)"},
        {dir.File("Broken.bmp"), "\"" + dir.File("Broken.bmp") + "\""},
    };
    for (const auto& c : cases) {
        try {
            LoadBitmapFile(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const StartupError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
}

TEST(InitScreen, LoadsBothSheetsFromTheGameFolder) {
    TempDir dir;
    SaveBmp24(Sample(kGameSheetWidth, kGameSheetHeight), dir.File(kTileSheetFile));
    SaveBmp24(Sample(kCoinSheetWidth, kCoinSheetHeight), dir.File(kCoinSheetFile));
    FakePlatform platform;
    platform.realFiles = true;
    platform.folder = dir.Path().string();
    Game g(platform);
    InitScreen(g);
    EXPECT_EQ(platform.loadedPaths, (std::vector<std::string>{dir.Path().string() + "/Ting.bmp",
                                                              dir.Path().string() + "/Ani.bmp"}));
    const Display& d = g.screen.display;
    EXPECT_EQ(d.Sheets[kTileSheet].pixels, Sample(kGameSheetWidth, kGameSheetHeight).pixels);
    EXPECT_EQ(d.Sheets[kCoinSheet].pixels, Sample(kCoinSheetWidth, kCoinSheetHeight).pixels);
    EXPECT_EQ(d.BackBuffer.width, 640);
    EXPECT_EQ(d.BackBuffer.height, 480);
    EXPECT_EQ(d.ScreenRect, (Rect32{0, 0, 640, 480}));
    EXPECT_EQ(d.SkyColour, 0x0000FFFFu); // cyan
    EXPECT_EQ(platform.opened, 1);
}

TEST(InitScreen, AMissingSheetStopsTheStartNamingTheFile) {
    TempDir dir;
    SaveBmp24(Sample(kGameSheetWidth, kGameSheetHeight), dir.File(kTileSheetFile));
    FakePlatform platform;
    platform.realFiles = true;
    platform.folder = dir.Path().string();
    Game g(platform);
    try {
        InitScreen(g);
        FAIL() << "started without Ani.bmp";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.message, "Ani.bmp not found in " + dir.Path().string());
    }
}

TEST(InitScreen, ASheetOfAnotherSizeIsScaledPixelByPixel) {
    FakePlatform platform;
    // The editor's half-size sheet in place of the game's: every pixel doubled.
    const Surface half = Sample(kEditorSheetWidth, kEditorSheetHeight);
    platform.bitmaps[kTileSheetFile] = half;
    // A coin strip too wide: every other column dropped.
    const Surface wide = Sample(2 * kCoinSheetWidth, kCoinSheetHeight);
    platform.bitmaps[kCoinSheetFile] = wide;
    Game g(platform);
    InitScreen(g);
    const Surface& tiles = g.screen.display.Sheets[kTileSheet];
    ASSERT_EQ(tiles.width, kGameSheetWidth);
    ASSERT_EQ(tiles.height, kGameSheetHeight);
    for (int y = 0; y < kGameSheetHeight; ++y) {
        for (int x = 0; x < kGameSheetWidth; ++x) {
            ASSERT_EQ(tiles.At(x, y), half.At(x / 2, y / 2)) << x << ", " << y;
        }
    }
    EXPECT_EQ(tiles.At(1, 1), kKeyColour); // white stays exactly white
    const Surface& coins = g.screen.display.Sheets[kCoinSheet];
    ASSERT_EQ(coins.width, kCoinSheetWidth);
    EXPECT_EQ(coins.At(5, 3), wide.At(10, 3));
}

} // namespace
} // namespace plimbo::test
