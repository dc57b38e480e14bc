// Whole-level pictures through DrawFrame.
#include "tools/levelsearch/LevelPicture.h"

#include "game/sim/Plimbo.h"
#include "game/sim/render/Display.h"
#include "sheet/SheetLayout.h"

#include <algorithm>

namespace plimbo {
namespace {

// The status line and, below it, the frame rate take the top of every view (the frame rate's
// glyphs reach below 64 px); the level is drawn below that band.
constexpr int kStatusBand = 3 * kGameCellPx;
constexpr int kViewBandHeight = kViewHeight - kStatusBand;
constexpr std::uint32_t kKeyColour = 0x00FFFFFF;
// Far enough beyond the last cell that no camera rule follows the player and no view shows it.
constexpr int kOutOfSight = 2 * kViewWidth;

// The player's picture facing right, keyed on white, as DrawFrame draws it.
void DrawPlayer(const Surface& sheet, Surface& picture, int x, int y) {
    const SheetRect r = sprite::kPlayerRight;
    for (int dy = 0; dy < r.h * kGameSheetScale; ++dy) {
        for (int dx = 0; dx < r.w * kGameSheetScale; ++dx) {
            const std::uint32_t p =
                sheet.At(r.x * kGameSheetScale + dx, r.y * kGameSheetScale + dy);
            const int px = x + dx;
            const int py = y + dy;
            if (p != kKeyColour && px >= 0 && py >= 0 && px < picture.width &&
                py < picture.height) {
                picture.At(px, py) = p;
            }
        }
    }
}

} // namespace

Surface DrawWholeLevel(Game& g, SearchPlatform& platform) {
    World& w = g.world;
    const int width = w.Cells.Columns() * kGameCellPx;
    const int height = w.Cells.Rows() * kGameCellPx;
    const World saved = w;
    Surface picture(width, height, g.screen.display.SkyColour);

    w.PlayerX = width + kOutOfSight;
    w.PlayerY = height + kOutOfSight;
    platform.KeepPictures(true);
    for (int top = 0; top < height; top += kViewBandHeight) {
        for (int left = 0; left < width; left += kViewWidth) {
            w.CamX = -left;
            w.CamY = kStatusBand - top;
            DrawFrame(g);
            const Surface& view = platform.LastPicture();
            for (int y = kStatusBand; y < kViewHeight && top + y - kStatusBand < height; ++y) {
                for (int x = 0; x < kViewWidth && left + x < width; ++x) {
                    picture.At(left + x, top + y - kStatusBand) = view.At(x, y);
                }
            }
        }
    }
    platform.KeepPictures(false);
    w = saved;
    DrawPlayer(g.screen.display.Sheets[kTileSheet], picture, w.PlayerX.Value(), w.PlayerY.Value());
    return picture;
}

Surface Reduce(const Surface& picture, int factor) {
    Surface small(picture.width / factor, picture.height / factor);
    const int area = factor * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int r = 0;
            int gr = 0;
            int b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint32_t p = picture.At(x * factor + dx, y * factor + dy);
                    r += static_cast<int>((p >> 16) & 0xFFU);
                    gr += static_cast<int>((p >> 8) & 0xFFU);
                    b += static_cast<int>(p & 0xFFU);
                }
            }
            small.At(x, y) =
                static_cast<std::uint32_t>(((r / area) << 16) | ((gr / area) << 8) | (b / area));
        }
    }
    return small;
}

} // namespace plimbo
