// Cutting icons out of the tile sheet.
#include "game/platform/sdl/IconArt.h"

#include "level/Catalogue.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kTransparent = 0x00000000;
constexpr std::uint32_t kRgb = 0x00FFFFFF;

} // namespace

SheetRect GameIconSprite() {
    return sprite::kPlayerRight;
}

SheetRect EditorIconSprite() {
    for (const CellInfo& cell : CellCatalogue()) {
        if (cell.role == CellRole::CoinBox && cell.gameDraw == GameDraw::Opaque) {
            return SheetRect{cell.gamePos.x, cell.gamePos.y};
        }
    }
    return sprite::kFlag;
}

Surface CutIcon(const Surface& tileSheet, SheetRect rect, int size) {
    const int side = std::max(size, 0);
    Surface icon(side, side, kTransparent);
    const int srcX = rect.x * kGameSheetScale;
    const int srcY = rect.y * kGameSheetScale;
    const int srcW = rect.w * kGameSheetScale;
    const int srcH = rect.h * kGameSheetScale;
    if (srcW <= 0 || srcH <= 0 || side == 0) {
        return icon;
    }
    // The sprite's longer side decides; a sprite bigger than the icon is sampled down.
    const int longer = std::max(srcW, srcH);
    const int factor = std::max(1, side / longer);
    const int outW = side >= longer ? srcW * factor : srcW * side / longer;
    const int outH = side >= longer ? srcH * factor : srcH * side / longer;
    const int left = (side - outW) / 2;
    const int top = (side - outH) / 2;
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            const int sx = srcX + x * srcW / outW;
            const int sy = srcY + y * srcH / outH;
            if (sx < 0 || sy < 0 || sx >= tileSheet.width || sy >= tileSheet.height) {
                continue;
            }
            const std::uint32_t rgb = tileSheet.At(sx, sy) & kRgb;
            icon.At(left + x, top + y) = rgb == kSheetKeyColour ? kTransparent : (kOpaque | rgb);
        }
    }
    return icon;
}

} // namespace plimbo
