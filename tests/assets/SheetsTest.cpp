// The generated sheets: sizes, the doubled game sheet, the backgrounds the catalogue names,
// keyed sprites standing on white inside their rectangles, and the turning coin.
#include "tools/assetgen/BinaryFile.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/PixelArt.h"
#include "tools/assetgen/SheetBuilder.h"
#include "tools/assetgen/SheetPoster.h"
#include "tools/assetgen/SpriteNames.h"
#include "level/Catalogue.h"
#include "sheet/SheetLayout.h"
#include "pixels/BmpFile.h"
#include "pixels/PngFile.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace plimbo {
namespace {

const std::filesystem::path kAssets = PLIMBO_ASSET_DIR;
constexpr std::uint8_t kNearWhite = 0xF0;

Surface ReadBmp(const std::filesystem::path& path) {
    BmpRead read = ReadBmpFile(path.string(), BmpLimits{1024, 1024});
    if (!read) {
        throw std::runtime_error(path.string() + ": " + read.reason);
    }
    return std::move(read.picture);
}

class Sheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        editor_ = new Surface(ReadBmp(kAssets / "EditorSheet.bmp"));
        game_ = new Surface(ReadBmp(kAssets / kTileSheetFile));
        coins_ = new Surface(ReadBmp(kAssets / kCoinSheetFile));
    }
    static void TearDownTestSuite() {
        delete editor_;
        delete game_;
        delete coins_;
    }

    static int Count(const Surface& image, const SheetRect& r, std::uint32_t colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                n += image.At(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    static Surface* editor_;
    static Surface* game_;
    static Surface* coins_;
};

Surface* Sheets::editor_ = nullptr;
Surface* Sheets::game_ = nullptr;
Surface* Sheets::coins_ = nullptr;

SheetRect Cell(SheetPos p) {
    return SheetRect{p.x, p.y, kEditorCellPx, kEditorCellPx};
}

TEST_F(Sheets, HaveTheirSizesAndTheGameSheetIsTheEditorSheetDoubled) {
    ASSERT_EQ(editor_->width, kEditorSheetWidth);
    ASSERT_EQ(editor_->height, kEditorSheetHeight);
    ASSERT_EQ(game_->width, kGameSheetWidth);
    ASSERT_EQ(game_->height, kGameSheetHeight);
    EXPECT_EQ(coins_->width, kCoinSheetWidth);
    EXPECT_EQ(coins_->height, kCoinSheetHeight);
    int mismatches = 0;
    for (int y = 0; y < kGameSheetHeight; ++y) {
        for (int x = 0; x < kGameSheetWidth; ++x) {
            mismatches +=
                game_->At(x, y) == editor_->At(x / kGameSheetScale, y / kGameSheetScale) ? 0 : 1;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The backgrounds the catalogue's pictures name. Whole: the colour is the commonest on the
// cell's outer ring, where the picture leaves room, and covers a tenth of the cell at least.
// Above: the top row is all that colour and the bottom row has none of it (water and lava
// in the lower half).
enum class Region { Whole, Above };
struct Background {
    char code;
    std::uint32_t colour;
    Region region;
};

TEST_F(Sheets, CellsHaveTheBackgroundsTheCatalogueNames) {
    const std::vector<Background> table{
        {'D', kSkyCyan, Region::Whole},  {'E', kSkyCyan, Region::Whole},
        {'I', kSkyCyan, Region::Whole},  {'N', kSkyCyan, Region::Whole},
        {'T', kSkyCyan, Region::Whole},  {'V', kSkyCyan, Region::Whole},
        {'W', kSkyCyan, Region::Whole},  {'0', kSkyCyan, Region::Whole},
        {'P', kKeyWhite, Region::Whole}, {'O', kKeyWhite, Region::Whole},
        {'Z', kKeyWhite, Region::Whole}, {'6', kBlack, Region::Whole},
        {'7', kBlack, Region::Whole},    {'U', kSkyCyan, Region::Above},
        {'1', kSkyCyan, Region::Above},
    };
    for (const Background& b : table) {
        SCOPED_TRACE(std::string("code ") + b.code);
        const CellInfo* info = FindCell(static_cast<std::uint8_t>(b.code));
        ASSERT_NE(info, nullptr);
        const SheetPos p = *SheetCellOf(*info);
        const int last = kEditorCellPx - 1;
        if (b.region == Region::Whole) {
            std::map<std::uint32_t, int> ring;
            for (int i = 0; i < kEditorCellPx; ++i) {
                for (const auto& [dx, dy] : {std::pair{i, 0}, {i, last}, {0, i}, {last, i}}) {
                    const std::uint32_t c = editor_->At(p.x + dx, p.y + dy);
                    ++ring[c];
                }
            }
            const auto commonest = std::max_element(
                ring.begin(), ring.end(), [](auto& a, auto& b) { return a.second < b.second; });
            EXPECT_EQ(commonest->first, b.colour);
            EXPECT_GE(Count(*editor_, Cell(p), b.colour), kEditorCellPx * kEditorCellPx / 10);
        } else {
            EXPECT_EQ(Count(*editor_, SheetRect{p.x, p.y, kEditorCellPx, 1}, b.colour),
                      kEditorCellPx);
            EXPECT_EQ(Count(*editor_, SheetRect{p.x, p.y + last, kEditorCellPx, 1}, b.colour), 0);
        }
    }
}

TEST_F(Sheets, FullTilesFillTheirCell) {
    for (char code : std::string("BCHJMQX2")) {
        SCOPED_TRACE(std::string("code ") + code);
        const SheetRect r = Cell(*SheetCellOf(*FindCell(static_cast<std::uint8_t>(code))));
        EXPECT_EQ(Count(*editor_, r, kSkyCyan), 0);
        EXPECT_EQ(Count(*editor_, r, kKeyWhite), 0);
    }
}

bool Inside(const SheetRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

TEST_F(Sheets, KeyedSpritesHaveABodyInsideTheirRectangleOnWhite) {
    std::vector<SheetRect> claimed;
    for (const CellInfo& info : CellCatalogue()) {
        if (const std::optional<SheetPos> p = SheetCellOf(info)) {
            claimed.push_back(Cell(*p));
        }
    }
    for (const NamedSprite& s : NamedSprites()) {
        claimed.push_back(s.rect);
    }
    for (const NamedSprite& s : NamedSprites()) {
        SCOPED_TRACE(s.name);
        // The right-facing duck doubles as the editor's duck spawner, whose picture the
        // catalogue puts on cyan; every other sprite stands on the key colour.
        const SheetRect& duck = FindSprite("DuckRight")->rect;
        const bool onSky = s.rect.x == duck.x && s.rect.y == duck.y;
        const std::uint32_t ground = onSky ? kSkyCyan : kKeyWhite;
        const int area = s.rect.w * s.rect.h;
        const int body = area - Count(*editor_, s.rect, kKeyWhite) -
                         (onSky ? Count(*editor_, s.rect, kSkyCyan) : 0);
        EXPECT_GE(body, area / 4) << "too little drawn";
        EXPECT_GE(Count(*editor_, s.rect, ground), area / 8) << "no room around the figure";
        // The rectangle's own corner pixels are background, so nothing is cut off at a corner.
        EXPECT_EQ(editor_->At(s.rect.x, s.rect.y), ground);
        EXPECT_EQ(editor_->At(s.rect.x + s.rect.w - 1, s.rect.y), ground);
        // What lies in the sprite's cells outside every picture's rectangle is white: no
        // part of the figure is drawn where the game does not copy it.
        for (int y = s.rect.y / kEditorCellPx * kEditorCellPx;
             y < (s.rect.y + s.rect.h + kEditorCellPx - 1) / kEditorCellPx * kEditorCellPx; ++y) {
            for (int x = s.rect.x / kEditorCellPx * kEditorCellPx;
                 x < (s.rect.x + s.rect.w + kEditorCellPx - 1) / kEditorCellPx * kEditorCellPx;
                 ++x) {
                const bool inSome = std::any_of(claimed.begin(), claimed.end(),
                                                [&](auto& r) { return Inside(r, x, y); });
                if (!inSome) {
                    EXPECT_EQ(editor_->At(x, y), kKeyWhite) << "stray pixel at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Sheets, NarrowSpritesSharingAColumnKeepItWhite) {
    // The coin icon's last column is the left-facing player's first.
    ASSERT_EQ(sprite::kCoinIcon.x + sprite::kCoinIcon.w - 1, sprite::kPlayerLeft.x);
    EXPECT_EQ(
        Count(*editor_, SheetRect{sprite::kPlayerLeft.x, sprite::kPlayerLeft.y, 1, 16}, kKeyWhite),
        kEditorCellPx);
    // The blinking players differ from the plain ones, or a hit would not show.
    auto same = [&](const SheetRect& a, const SheetRect& b) {
        for (int y = 0; y < a.h; ++y) {
            for (int x = 0; x < a.w; ++x) {
                if (editor_->At(a.x + x, a.y + y) != editor_->At(b.x + x, b.y + y)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_FALSE(same(sprite::kPlayerRight, sprite::kPlayerBlinkRight));
    EXPECT_FALSE(same(sprite::kPlayerLeft, sprite::kPlayerBlinkLeft));
}

TEST_F(Sheets, NoPixelIsNearlyWhite) {
    for (const Surface* image : {editor_, coins_}) {
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::uint32_t c = image->At(x, y);
                if (c != kKeyWhite) {
                    EXPECT_FALSE(RedOf(c) >= kNearWhite && GreenOf(c) >= kNearWhite && BlueOf(c) >= kNearWhite)
                        << "near-white pixel at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Sheets, CoinFramesTurnOnWhite) {
    std::set<int> widths;
    for (int k = 0; k < kCoinFrames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const SheetRect frame{k * kCoinFramePx, 0, kCoinFramePx, kCoinFramePx};
        const int area = kCoinFramePx * kCoinFramePx;
        const int body = area - Count(*coins_, frame, kKeyWhite);
        EXPECT_GT(body, area / 16);
        EXPECT_EQ(coins_->At(frame.x, 0), kKeyWhite);
        EXPECT_EQ(coins_->At(frame.x + kCoinFramePx - 1, kCoinFramePx - 1), kKeyWhite);
        EXPECT_EQ(Count(*coins_, frame, kSkyCyan), 0);
        int left = kCoinFramePx;
        int right = -1;
        for (int y = 0; y < kCoinFramePx; ++y) {
            for (int x = 0; x < kCoinFramePx; ++x) {
                if (coins_->At(frame.x + x, y) != kKeyWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        widths.insert(right - left + 1);
    }
    EXPECT_GE(widths.size(), 4u) << "a turning coin shows several widths";
}

TEST(GameSheetFiles, LoadWithSdlAsThe24BitPicturesTheGameExpects) {
    struct Sheet {
        const char* file;
        int width;
        int height;
    };
    constexpr int kBitsPerPixel = 24;
    for (const Sheet& s : {Sheet{kTileSheetFile, kGameSheetWidth, kGameSheetHeight},
                           Sheet{kCoinSheetFile, kCoinSheetWidth, kCoinSheetHeight}}) {
        SCOPED_TRACE(s.file);
        SDL_Surface* surface = SDL_LoadBMP((kAssets / s.file).c_str());
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        EXPECT_EQ(surface->w, s.width);
        EXPECT_EQ(surface->h, s.height);
        EXPECT_EQ(surface->format->BitsPerPixel, kBitsPerPixel);
        // SDL sees the same picture as the sheet reader: compare the top-left pixel, which
        // the bottom-up row order would move if it were written the wrong way round.
        const Surface ours = ReadBmp(kAssets / s.file);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        ASSERT_EQ(SDL_LockSurface(surface), 0);
        const auto* row = static_cast<const Uint8*>(surface->pixels);
        Uint32 pixel = 0;
        std::memcpy(&pixel, row, surface->format->BytesPerPixel);
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        EXPECT_EQ((RgbPixel(r, g, b)), ours.At(0, 0));
        SDL_FreeSurface(surface);
    }
}

TEST(SheetPoster, CommittedPictureMatchesTheSources) {
    const std::filesystem::path sources = PLIMBO_ASSET_SOURCES;
    const Palette palette = Palette::Parse(ReadFileText(sources / "palette.txt"), "palette.txt");
    const BuiltSheets sheets = BuildSheets(
        ParsePixelArt(ReadFileText(sources / "sheet.txt"), "sheet.txt", palette), "sheet.txt");
    const Bytes made = EncodePng(DrawSheetPoster(sheets));
    EXPECT_TRUE(made == ReadFileBytes(PLIMBO_SHEET_POSTER))
        << "docs/sheet.png is out of date: build the target sheet_png and commit it";
}

} // namespace
} // namespace plimbo
