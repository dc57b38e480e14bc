// The editor's pictures and labels, derived from the catalogue and the actor-kind table, and the
// book of finished cell pictures the view draws from.
#include "editor/core/CellPictures.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr int kCell = kEditorCellPx;
constexpr int kBadgePx = kCell / 2;
constexpr Pixel kSheetWhite = Rgb(255, 255, 255);

// The kind a cell puts into play or holds, where the kind's row gives it a picture in the
// editor; nullptr for any other cell.
const ActorKindInfo* ActorOf(const CellInfo& info) {
    const ActorKindInfo* kind = FindActorKind(info.actorKind);
    return kind != nullptr && kind->editorPicture != kNoPicture ? kind : nullptr;
}

const SheetRect& EditorPicture(const ActorKindInfo& kind) {
    return kind.pictures[static_cast<std::size_t>(kind.editorPicture)].rect;
}

// The pipe's halves: the catalogue's labels name the other half than the sheet's picture and
// the shipped levels show ("D" is drawn, and used, as the upper left half), so each piece takes
// its partner's label.
constexpr std::pair<char, char> kLabelOfPartner[] = {
    {'D', 'E'}, {'E', 'D'}, {'F', 'G'}, {'G', 'F'}};

// A box's content when it is a coin: the coin tile's picture.
std::optional<SheetRect> CoinPicture() {
    for (const CellInfo& info : CellCatalogue()) {
        if (info.role == CellRole::Coin) {
            return SheetRect{info.editorPos.x, info.editorPos.y};
        }
    }
    return std::nullopt;
}

std::optional<SheetRect> BadgeOf(const CellInfo& info) {
    switch (info.role) {
    case CellRole::CoinBox:
        return CoinPicture();
    case CellRole::GrowBox:
    case CellRole::PoisonBox:
    case CellRole::LifeBox:
    case CellRole::HeartBox:
        if (const ActorKindInfo* a = ActorOf(info)) {
            return EditorPicture(*a);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The 16-pixel picture of a cell, as the sheet and the picture's layers make it.
PixelSurface Compose(const PixelSurface& sheet, const CellPicture& picture) {
    PixelSurface cell(kCell, kCell, kViewBackground);
    if (picture.draw == EditorDraw::Copy) {
        cell.Blit(0, 0, kCell, kCell, sheet, picture.pos.x, picture.pos.y, RasterOp::Copy);
    } else if (picture.draw == EditorDraw::And) {
        cell.Blit(0, 0, kCell, kCell, sheet, picture.pos.x, picture.pos.y, RasterOp::And);
    }
    if (picture.overlay) {
        const SheetRect& o = *picture.overlay;
        for (int y = 0; y < o.h && y < kCell; ++y) {
            for (int x = 0; x < o.w && x + picture.overlayLeft < kCell; ++x) {
                const Pixel p = sheet.At(o.x + x, o.y + y);
                if (p != kSheetWhite) {
                    cell.Set(x + picture.overlayLeft, y, p);
                }
            }
        }
    }
    if (picture.badge) {
        const SheetRect& b = *picture.badge;
        cell.Fill({kCell - kBadgePx, kCell - kBadgePx, kCell, kCell}, kViewBackground);
        for (int y = 0; y < kBadgePx; ++y) {
            for (int x = 0; x < kBadgePx; ++x) {
                const Pixel p =
                    sheet.At(b.x + std::min(2 * x, b.w - 1), b.y + std::min(2 * y, b.h - 1));
                if (p != kSheetWhite) {
                    cell.Set(kCell - kBadgePx + x, kCell - kBadgePx + y, p);
                }
            }
        }
    }
    return cell;
}

PixelSurface Resized(const PixelSurface& cell, int cellPx) {
    PixelSurface out(cellPx, cellPx, kViewBackground);
    for (int y = 0; y < cellPx; ++y) {
        for (int x = 0; x < cellPx; ++x) {
            if (cellPx >= kCell) {
                const int f = cellPx / kCell;
                out.Set(x, y, cell.At(x / f, y / f));
                continue;
            }
            // Smaller: the average of the block each pixel stands for.
            const int f = kCell / cellPx;
            unsigned r = 0;
            unsigned g = 0;
            unsigned b = 0;
            for (int j = 0; j < f; ++j) {
                for (int i = 0; i < f; ++i) {
                    const Pixel p = cell.At(x * f + i, y * f + j);
                    r += RedOf(p);
                    g += GreenOf(p);
                    b += BlueOf(p);
                }
            }
            const unsigned n = static_cast<unsigned>(f * f);
            out.Set(x, y,
                    Rgb(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                        static_cast<std::uint8_t>(b / n)));
        }
    }
    return out;
}

} // namespace

CellPicture EditorPictureOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    if (info == nullptr) {
        return {};
    }
    if (info->role == CellRole::Spawner) {
        if (const ActorKindInfo* a = ActorOf(*info)) {
            if (a->editorUnder != 0) {
                const CellInfo* under = FindCell(static_cast<std::uint8_t>(a->editorUnder));
                return {EditorDraw::Copy, under->editorPos, EditorPicture(*a), 0, std::nullopt};
            }
            return {EditorDraw::Fill, {}, EditorPicture(*a), 0, std::nullopt};
        }
    }
    if (info->role == CellRole::Start) {
        const SheetRect& player = sprite::kPlayerRight;
        return {EditorDraw::Fill, {}, player, (kCell - player.w) / 2, std::nullopt};
    }
    if (info->editorDraw == EditorDraw::None &&
        (info->gameDraw == GameDraw::Opaque || info->gameDraw == GameDraw::Keyed)) {
        return {EditorDraw::Copy, info->gamePos, std::nullopt, 0, std::nullopt};
    }
    return {info->editorDraw, info->editorPos, std::nullopt, 0, BadgeOf(*info)};
}

const char* EditorLabelOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    if (info == nullptr) {
        return "";
    }
    if (info->role == CellRole::Spawner) {
        if (const ActorKindInfo* a = ActorOf(*info); a != nullptr && a->editorLabel != nullptr) {
            return a->editorLabel;
        }
    }
    for (const auto& [piece, partner] : kLabelOfPartner) {
        if (info->code == piece) {
            return FindCell(static_cast<std::uint8_t>(partner))->label;
        }
    }
    return info->label;
}

CellPictureBook::CellPictureBook(const PixelSurface& sheet) {
    std::vector<PixelSurface> at16{PixelSurface(kCell, kCell, kViewBackground)};
    for (const CellInfo& info : CellCatalogue()) {
        const auto code = static_cast<std::uint8_t>(info.code);
        slotOf_[code] = static_cast<std::uint8_t>(at16.size());
        at16.push_back(Compose(sheet, EditorPictureOf(code)));
    }
    for (std::size_t s = 0; s < kCellSizes.size(); ++s) {
        for (const PixelSurface& cell : at16) {
            pictures_[s].push_back(kCellSizes[s] == kCell ? cell : Resized(cell, kCellSizes[s]));
        }
    }
}

std::size_t CellPictureBook::SizeIndex(int cellPx) {
    const auto* found = std::find(kCellSizes.begin(), kCellSizes.end(), cellPx);
    return found == kCellSizes.end() ? 1 : static_cast<std::size_t>(found - kCellSizes.begin());
}

const PixelSurface& CellPictureBook::Of(std::uint8_t code, int cellPx) const {
    return pictures_[SizeIndex(cellPx)][slotOf_[code]];
}

} // namespace plimbo
