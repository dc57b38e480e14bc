// Movement probes against the level grid and the effects of the cells they touch.
#include "game/sim/Plimbo.h"
#include "level/Catalogue.h"
#include "level/PlayableLimits.h"
#include "level/PlayerLevels.h"

#include <cerrno>
#include <sys/stat.h>

namespace plimbo {
namespace {

// Lava counts only in the top 8 px of a probe box: the player sinks 24 px into it first.
constexpr Int16 kLavaContactDepth = 8;
// The probe box spans x from ProbeX + 4 to ProbeX + 16.
constexpr Int16 kProbeLeftReach = 28;
constexpr Int16 kProbeRightReach = 16;
static_assert(kProbeRightReach.Value() == kPlayerProbeReachPx,
              "the last playable column follows from the probe's reach");
constexpr Int16 kCell = kGameCellPx;

constexpr const char* kCoinEffect = "jingle.wav";
constexpr const char* kBoxEffect = "box.wav";
constexpr const char* kBumpEffect = "Nothing.wav";

// Rows and columns of a probe window, relative to the probe's cell.
struct Window {
    int firstCol;
    int lastCol;
    int firstRow;
    int lastRow;
};

// The cells a probe tests, by the way it looks: columns and rows beside the probe's cell.
Window WindowFor(Direction direction) {
    switch (direction) {
    case Direction::Left:
        return {-1, 0, -1, 1};
    case Direction::Right:
        return {0, 1, -1, 1};
    case Direction::Up:
        return {-1, 1, -1, 0};
    case Direction::Down:
        return {-1, 1, 0, 1};
    }
    return {-1, 1, -1, 1};
}

CellRole RoleOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    return info ? info->role : CellRole::Solid;
}

bool IsReleasingBox(CellRole role) {
    return role == CellRole::PoisonBox || role == CellRole::LifeBox || role == CellRole::HeartBox;
}

// The finish of the last level: true when no file exists for level `n`. A --play file has
// no level after it.
bool NoLevelFile(Game& g, Int16 n) {
    if (!g.playFile.empty()) {
        return true;
    }
    struct stat st {};
    const std::string path = LevelFilePath(g, n);
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

bool BoxTouch(Int16 ax, Int16 ay, Int16 bx, Int16 by, Int16 height, std::uint8_t code) {
    const Int16 depth = code == code::kLava ? kLavaContactDepth : height;
    return bx - kProbeLeftReach < ax && ax < bx + kProbeRightReach && by - height < ay &&
           ay < by + depth;
}

ProbeResult CheckMove(Game& g, Int16 probeX, Int16 probeY, bool player, Direction direction) {
    const Window win = WindowFor(direction);
    const Int16 c = FloorDiv(probeX, kCell);
    const Int16 r = FloorDiv(probeY, kCell);
    const LevelWatch watch(g);
    for (Int16 j = c + win.firstCol; j <= c + win.lastCol; j += 1) {
        for (Int16 i = r + win.firstRow; i <= r + win.lastRow; i += 1) {
            // The grid is read afresh for every cell: a touched cell may have changed it.
            const Grid& grid = g.world.Cells;
            if (!grid.Contains(j.Value(), i.Value())) {
                continue;
            }
            const std::uint8_t code = grid.Cells(j.Value(), i.Value());
            const bool neverTested = player ? PlayerTouchOf(code) == PlayerTouch::NeverTested
                                            : ActorTouchOf(code) == ActorTouch::NeverTested;
            if (neverTested) {
                continue;
            }
            if (BoxTouch(kCell * j, kCell * i, probeX, probeY, kCell, code)) {
                const ProbeResult t = TouchTile(g, j, i, player);
                if (watch.LevelChanged()) {
                    return ProbeResult::Restarted;
                }
                if (t != ProbeResult::Free) {
                    return ProbeResult::Blocked;
                }
            }
        }
    }
    return ProbeResult::Free;
}

ProbeResult TouchTile(Game& g, Int16 col, Int16 row, bool player) {
    World& w = g.world;
    const int c = col.Value();
    const int r = row.Value();
    const LevelWatch watch(g);
    ProbeResult result = ProbeResult::Blocked;
    if (player && PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Coin) {
        result = ProbeResult::Free;
        PlayEffect(g, kCoinEffect, kPlayAsync);
        w.Cells.SetCell(c, r, code::kEmpty);
        w.Coins = w.Coins + 1;
    }
    if (player && PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Finish) {
        w.LevelNo = w.LevelNo + 1;
        w.CheckX = 0;
        w.CheckY = 0;
        // After the last level there is no next file: that is the game won, not a failure.
        if (NoLevelFile(g, w.LevelNo)) {
            throw GameWon{};
        }
        StartLevel(g, w.LevelNo);
        return watch.Result(result);
    }
    if (player && PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Checkpoint) {
        result = ProbeResult::Free;
        w.CheckX = col;
        w.CheckY = row;
        w.Cells.SetCell(c, r, code::kReachedCheckpoint);
    }
    if (PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Hazard) {
        if (!player) {
            return ProbeResult::Free;
        }
        DeathFall(g);
        StartLevel(g, w.LevelNo);
    }
    return watch.Result(result);
}

void HitBlockAbove(Game& g) {
    World& w = g.world;
    const Int16 col = RoundDiv(w.PlayerX, kCell);
    const Int16 row = RoundDiv(w.PlayerY, kCell);
    const Int16 struckRow = row - 1;
    const int c = col.Value();
    const int r = struckRow.Value();
    // Something stopped the head; past the grid's edge there is nothing to open.
    if (!w.Cells.Contains(c, r)) {
        PlayEffect(g, kBumpEffect, kPlayAsync);
        return;
    }
    // The pick-up appears in the cell above the struck one.
    auto release = [&](std::uint8_t code) {
        const CellInfo* info = FindCell(code);
        SpawnActor(g, kCell * col, kCell * (row - 2), Int16(info->actorKind));
    };
    const std::uint8_t struck = w.Cells.Cells(c, r);
    if (RoleOf(struck) == CellRole::GrowBox) {
        PlayEffect(g, kBoxEffect, kPlayAsync);
        w.Cells.SetCell(c, r, code::kOpenedBox);
        release(struck);
        return;
    }
    if (RoleOf(w.Cells.Cells(c, r)) == CellRole::CoinBox) {
        PlayEffect(g, kBoxEffect, kPlayAsync);
        w.Cells.SetCell(c, r, code::kOpenedBox);
        w.Coins = w.Coins + 1;
    } else if (RoleOf(w.Cells.Cells(c, r)) != CellRole::Brick) {
        PlayEffect(g, kBumpEffect, kPlayAsync);
    }
    if (RoleOf(w.Cells.Cells(c, r)) == CellRole::Brick) {
        w.Cells.SetCell(c, r, code::kEmpty);
    }
    const std::uint8_t now = w.Cells.Cells(c, r);
    if (IsReleasingBox(RoleOf(now))) {
        w.Cells.SetCell(c, r, code::kOpenedBox);
        release(now);
        PlayEffect(g, kBoxEffect, kPlayAsync);
    }
}

} // namespace plimbo
