// The game's picture: camera follow, the grid, the player, the status line, the actors and
// the frame rate, every sheet picture through BlitSprite's own clipping.
#include "game/sim/Drawing.h"

#include "game/sim/Plimbo.h"
#include "level/ActorKinds.h"
#include "level/Catalogue.h"
#include "level/PlayableLimits.h"
#include "sheet/SheetLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace plimbo {
namespace {

constexpr double kHalfViewWidth = kViewWidth / 2.0;
constexpr double kHalfViewHeight = kViewHeight / 2.0;
// The camera follows the player while the player's column stays this far from either side of
// the grid and its row this far from the top and from the bottom.
constexpr int kFollowColumnsLeft = 9;
constexpr int kFollowColumnsRight = 9;
constexpr int kFollowRowsTop = 7;
constexpr int kFollowRowsBottom = 9;
// Columns drawn in each row, from the first one the camera shows.
constexpr int kColumnsDrawn = 21;
// Actors are drawn while their screen x lies strictly between -kActorMargin and the fixed
// width 640 plus kActorMargin.
constexpr int kActorMargin = 36;
constexpr int kActorBoundWidth = 640;
static_assert(kColumnsDrawn == kColumnsPerPicture && kHalfViewWidth == kPlayerViewX,
              "the playable limits follow from the picture's columns and the camera");
constexpr int kHeartSlots = 6;
constexpr int kHeartStep = 32;
constexpr int kHeartBaseX = 108;
constexpr int kIconY = 2;
constexpr int kLivesTextX = 12;
constexpr const char* kLivesPrefix = " x ";
// The status line's fixed places: where these texts would begin if they ended at the right
// edge of the view.
constexpr const char* kCoinIconRoom = "        100";
constexpr const char* kCoinCountRoom = "     100";
constexpr const char* kLineHeightProbe = "A";

Int16 Narrow(Int32 v) {
    return Int16::From(v);
}

void Blit(Game& g, int sheet, Int16 x, Int16 y, const SheetRect& r, Int32 mode) {
    BlitSprite(g, sheet, x, y, r.w * kGameSheetScale, r.h * kGameSheetScale, r.x, r.y, mode);
}

// The picture of an actor in its State, or nullptr where none is seen (a resting lava
// jumper, a state past the kind's pictures, a Kind value that is no kind).
const SheetRect* ActorSprite(Int16 kind, Int16 state) {
    const ActorKindInfo* info = FindActorKind(kind.Value());
    if (info == nullptr) {
        return nullptr;
    }
    if (!info->drawnByState) {
        return &info->pictures[0].rect;
    }
    const int i = state.Value();
    if (i < 0 || i >= kMostDrawnStates) {
        return nullptr;
    }
    const int picture = info->pictureOfState[static_cast<std::size_t>(i)];
    return picture == kNoPicture ? nullptr : &info->pictures[static_cast<std::size_t>(picture)].rect;
}

const SheetRect& PlayerSprite(const World& w) {
    const bool left = w.FacingLeft != kFalse;
    if (w.Blink != 0) {
        return left ? sprite::kPlayerBlinkLeft : sprite::kPlayerBlinkRight;
    }
    return left ? sprite::kPlayerLeft : sprite::kPlayerRight;
}

void DrawStatusLine(Game& g) {
    World& w = g.world;
    Display& d = g.screen.display;
    const Int16 coinIconX = Int16::Round(kViewWidth - d.TextWidth(kCoinIconRoom));
    Blit(g, kTileSheet, coinIconX, kIconY, sprite::kCoinIcon, kBlitKeyed);
    Blit(g, kTileSheet, 0, kIconY, sprite::kPlayerRight, kBlitKeyed);
    const Int16 coinCountX = Int16::Round(kViewWidth - d.TextWidth(kCoinCountRoom));
    d.DrawText(coinCountX.Value(), 0, std::to_string(w.Coins.Value()));
    d.DrawText(kLivesTextX, 0, kLivesPrefix + std::to_string(w.Lives.Value()));
    for (Int16 j = 1; j <= kHeartSlots; j += 1) {
        if (j <= w.MaxHealth) {
            const SheetRect& heart = j <= w.Health ? sprite::kHeartFull : sprite::kHeartEmpty;
            Blit(g, kTileSheet, Int16(kHeartStep) * j + kHeartBaseX, kIconY, heart, kBlitKeyed);
        }
    }
}

void DrawActors(Game& g) {
    World& w = g.world;
    for (int slot = 0; slot < kActorSlots; ++slot) {
        const ActorRec& a = w.Actors[static_cast<std::size_t>(slot)];
        if (a.Alive != kTrue) {
            continue;
        }
        if (!(Int32(a.X + kActorMargin) > -w.CamX &&
              Int32(a.X - kActorMargin) < Int32(kActorBoundWidth) - w.CamX)) {
            continue;
        }
        const SheetRect* r = ActorSprite(a.Kind, a.State);
        if (r == nullptr) {
            continue;
        }
        Blit(g, kTileSheet, Narrow(a.X + w.CamX), Narrow(a.Y + w.CamY), *r, kBlitKeyed);
    }
}

// The 16-bit corner 32 x row (or column) leaves its range from here on.
constexpr int kFirstOverflowingIndex = (Int16::kMax + 1) / kGameCellPx; // 1024
// While the camera stays this far inside the 16-bit range, a cell's screen position and the
// sums BlitSprite makes with it stay inside too, for every cell of a grid.
constexpr int kSafeCameraReach = Int16::kMax - 2 * kGameCellPx;
// The largest coin frame whose sheet x stays 16-bit.
constexpr int kSafeAnimFrame = Int16::kMax / kEditorCellPx;

std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

void DrawGridRow(Game& g, Int16 row, Int16 first) {
    for (Int16 col = first; col <= first + (kColumnsDrawn - 1); col += 1) {
        DrawTile(g, col, row);
    }
}

// True when every cell whose row lies outside [firstRow, lastRow] is dropped by DrawTile or
// BlitSprite without drawing, and fails only where 32 x Col or 32 x Row leaves 16 bits.
bool RowsOutsideDrawNothing(const World& w) {
    const auto inReach = [](std::int32_t cam) { return cam <= 0 && cam >= -kSafeCameraReach; };
    const int frame = w.AnimFrame.Value();
    return inReach(w.CamX.Value()) && inReach(w.CamY.Value()) && frame >= -kSafeAnimFrame &&
           frame <= kSafeAnimFrame;
}

// The grid cells: every row of the grid from 0 to H, 21 columns from the first the camera
// shows. A row that cannot reach the view draws nothing, so only the rows that can are
// visited, and the one thing a skipped row could do, the overflow of 32 x Row at row 1024,
// is met where the full pass meets it: after every row above it has been drawn. A column of
// 1024 or beyond fails in row 0, which is always visited.
void DrawGridCells(Game& g) {
    World& w = g.world;
    const Int16 lastRow = w.Cells.GridSize(1);
    if (lastRow < 0) {
        return;
    }
    const Int16 first = Int16::From(FloorDiv(-w.CamX, Int32(kGameCellPx)));
    if (!RowsOutsideDrawNothing(w)) {
        for (Int16 row = 0; row <= lastRow; row += 1) {
            DrawGridRow(g, row, first);
        }
        return;
    }
    DrawGridRow(g, 0, first);
    // Rows whose cells land from -32 to 512 on the screen: BlitSprite drops every other one
    // before drawing.
    const std::int64_t camY = w.CamY.Value();
    const std::int64_t fromRow = std::max<std::int64_t>(1, FloorDivide(-camY, kGameCellPx) - 1);
    const std::int64_t toRow =
        std::min<std::int64_t>({FloorDivide(kViewHeight + kGameCellPx - camY, kGameCellPx),
                                lastRow.Value(), kFirstOverflowingIndex - 1});
    for (std::int64_t row = fromRow; row <= toRow; ++row) {
        DrawGridRow(g, Int16(row), first);
    }
    if (lastRow >= kFirstOverflowingIndex) {
        DrawGridRow(g, Int16(kFirstOverflowingIndex), first);
    }
}

// Without pictures, the failures the picture would have met, and nothing else: the cells a
// picture visits (the 21 columns from the camera's first, in every row) have a 16-bit corner
// unless the column or the row passes kLastCornerIndex, and an actor's x or a drawn sprite's
// screen position must stay 16-bit. Keeps a search that skips the pictures on the game's road.
void FailAsThePictureWould(const World& w) {
    const int lastCol = w.Cells.GridSize(0).Value();
    const int lastRow = w.Cells.GridSize(1).Value();
    const std::int64_t first = FloorDivide(-static_cast<std::int64_t>(w.CamX.Value()), kGameCellPx);
    const std::int64_t lastVisited = std::min<std::int64_t>(first + kColumnsDrawn - 1, lastCol);
    const bool visitsCells = lastRow >= 0 && std::max<std::int64_t>(first, 0) <= lastVisited;
    if (visitsCells && (lastVisited > kLastCornerIndex || lastRow > kLastCornerIndex)) {
        ThrowOverflow();
    }
    (void)Narrow(w.PlayerX + w.CamX);
    (void)Narrow(w.PlayerY + w.CamY);
    // An actor's x passes 32767 - 36, and its drawing fails, only where a spawner or a box
    // in the grid's last column 1023 or beyond put it: elsewhere the actor update's own
    // 16-bit sum stops it first.
    if (lastCol < kLastCornerIndex) {
        return;
    }
    for (const ActorRec& a : w.Actors) {
        if (a.Alive != kTrue) {
            continue;
        }
        if (Int32(a.X + kActorMargin) > -w.CamX &&
            Int32(a.X - kActorMargin) < Int32(kActorBoundWidth) - w.CamX &&
            ActorSprite(a.Kind, a.State) != nullptr) {
            (void)Narrow(a.X + w.CamX);
            (void)Narrow(a.Y + w.CamY);
        }
    }
}

} // namespace

void FollowCamera(World& w) {
    const Int16 lastCol = w.Cells.GridSize(0);
    const Int16 lastRow = w.Cells.GridSize(1);
    const Int16 col = FloorDiv(w.PlayerX, Int16(kGameCellPx));
    const Int16 row = FloorDiv(w.PlayerY, Int16(kGameCellPx));
    if ((w.PlayerX + w.CamX).Value() > kHalfViewWidth && col < lastCol - kFollowColumnsRight) {
        w.CamX = Int32::Round(kHalfViewWidth - w.PlayerX.Value());
    }
    if (kHalfViewWidth > (w.PlayerX + w.CamX).Value() && col > kFollowColumnsLeft) {
        w.CamX = Int32::Round(kHalfViewWidth - w.PlayerX.Value());
    }
    if ((w.PlayerY + w.CamY).Value() > kHalfViewHeight && row < lastRow - kFollowRowsBottom) {
        w.CamY = Int32::Round(kHalfViewHeight - w.PlayerY.Value());
    }
    if (kHalfViewHeight > (w.PlayerY + w.CamY).Value() && row > kFollowRowsTop) {
        w.CamY = Int32::Round(kHalfViewHeight - w.PlayerY.Value());
    }
}

void DrawFrame(Game& g) {
    World& w = g.world;
    Display& d = g.screen.display;
    if (!g.drawPictures) {
        FollowCamera(w);
        FailAsThePictureWould(w);
        Flip(g);
        return;
    }
    d.Fill(d.ScreenRect, d.SkyColour);
    FollowCamera(w);

    DrawGridCells(g);

    Blit(g, kTileSheet, Narrow(w.PlayerX + w.CamX), Narrow(w.PlayerY + w.CamY), PlayerSprite(w),
         kBlitKeyed);
    DrawStatusLine(g);
    DrawActors(g);
    d.DrawText(0, Int16::Round(d.TextHeight(kLineHeightProbe)).Value(),
               std::to_string(w.Fps.Value()));
    Flip(g);
}

void DrawTile(Game& g, Int16 col, Int16 row) {
    World& w = g.world;
    if (col < 0 || row < 0 || col > w.Cells.GridSize(0) || row > w.Cells.GridSize(1)) {
        return;
    }
    const Int32 x = w.CamX + Int16(kGameCellPx) * col;
    const Int32 y = w.CamY + Int16(kGameCellPx) * row;
    const CellInfo* cell = FindCell(w.Cells.Cells(col.Value(), row.Value()));
    if (cell == nullptr) {
        return;
    }
    switch (cell->gameDraw) {
    case GameDraw::CoinAnimation:
        BlitSprite(g, kCoinSheet, Narrow(x), Narrow(y), kCoinFramePx, kCoinFramePx,
                   Int16(kEditorCellPx) * w.AnimFrame, 0, kBlitKeyed);
        break;
    case GameDraw::Opaque:
    case GameDraw::Keyed:
        BlitSprite(g, kTileSheet, Narrow(x), Narrow(y), kGameCellPx, kGameCellPx, cell->gamePos.x,
                   cell->gamePos.y, cell->gameDraw == GameDraw::Keyed ? kBlitKeyed : kBlitOpaque);
        break;
    case GameDraw::None:
        break;
    }
}

void BlitSprite(Game& g, Int32 sheet, Int16 destX, Int16 destY, Int16 width, Int16 height,
                Int16 srcX, Int16 srcY, Int32 mode) {
    Display& d = g.screen.display;
    if (destX - width > kViewWidth || destY - height > kViewHeight) {
        return;
    }
    Int16 clipLeft = 0;
    if (destX < 0) {
        if (destX < -width) {
            return;
        }
        clipLeft = -destX;
    }
    Int16 clipTop = 0;
    if (destY < 0) {
        if (destY < -height) {
            return;
        }
        clipTop = -destY;
    }
    Int16 clipRight = 0;
    const Int32 right = Int32(destX) + width;
    if (right > d.ScreenRect.Right) {
        clipRight = Int16::From(Int32(d.ScreenRect.Right) - right);
    }
    const Int16 srcLeft = Int16(kGameSheetScale) * srcX;
    const Int16 srcTop = Int16(kGameSheetScale) * srcY;
    const Rect32 srcRect{Int32(srcLeft + clipLeft).Value(), Int32(srcTop + clipTop).Value(),
                         Int32(srcLeft + width + clipRight).Value(),
                         Int32(srcTop + height).Value()};
    const Int16 toX = destX + clipLeft;
    const Int16 toY = destY + clipTop;
    if (mode == kBlitOpaque) {
        d.Copy(toX.Value(), toY.Value(), sheet.Value(), srcRect, false);
    } else if (mode == kBlitKeyed) {
        d.Copy(toX.Value(), toY.Value(), sheet.Value(), srcRect, true);
    }
}

} // namespace plimbo
