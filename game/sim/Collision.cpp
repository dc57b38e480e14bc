// Movement probes against the level grid and the effects of the cells they touch.
#include "game/sim/Plimbo.h"
#include "level/Catalogue.h"
#include "level/PlayableLimits.h"
#include "level/PlayerLevels.h"

#include <cctype>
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

// `text` lower-cased equals `lower`: the direction is compared as if lower-cased first, without
// making a lower-cased copy on every probe.
bool LowerEquals(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(text[k])) != lower[k]) {
            return false;
        }
    }
    return true;
}

// The probe directions: the spelling the game's own probes use, the lower-cased name any
// spelling is compared with, and the window.
struct Direction {
    std::string_view spelling;
    std::string_view lower;
    Window window;
};
constexpr Direction kDirections[] = {
    {"Left", "left", {-1, 0, -1, 1}},
    {"Right", "right", {0, 1, -1, 1}},
    {"Up", "up", {-1, 1, -1, 0}},
    {"Down", "down", {-1, 1, 0, 1}},
};
// Any other direction probes all around.
constexpr Window kAllAround{-1, 1, -1, 1};

Window WindowFor(std::string_view direction) {
    for (const Direction& d : kDirections) {
        if (direction == d.spelling) {
            return d.window;
        }
    }
    for (const Direction& d : kDirections) {
        if (LowerEquals(direction, d.lower)) {
            return d.window;
        }
    }
    return kAllAround;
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

Int16 BoxTouch(Int16 ax, Int16 ay, Int16 bx, Int16 by, Int16 height, std::uint8_t code) {
    const Int16 depth = code == code::kLava ? kLavaContactDepth : height;
    const bool touches = bx - kProbeLeftReach < ax && ax < bx + kProbeRightReach &&
                         by - height < ay && ay < by + depth;
    return touches ? 1 : 0;
}

Int16 CheckMove(Game& g, Int16 probeX, Int16 probeY, Int16 isPlayer, std::string_view direction) {
    const Window win = WindowFor(direction);
    const Int16 c = FloorDiv(probeX, kCell);
    const Int16 r = FloorDiv(probeY, kCell);
    const bool player = isPlayer.IsTrue();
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
            if (BoxTouch(kCell * j, kCell * i, probeX, probeY, kCell, code) == 1) {
                const Int16 t = TouchTile(g, j, i, isPlayer);
                if (watch.LevelChanged()) {
                    return kRestarted;
                }
                if (t != 1) {
                    return kBlocked;
                }
            }
        }
    }
    return kFree;
}

Int16 TouchTile(Game& g, Int16 col, Int16 row, Int16 isPlayer) {
    World& w = g.world;
    const int c = col.Value();
    const int r = row.Value();
    const bool player = isPlayer.IsTrue();
    const LevelWatch watch(g);
    Int16 result = 0;
    if (player && PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Coin) {
        result = 1;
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
        result = 1;
        w.CheckX = col;
        w.CheckY = row;
        w.Cells.SetCell(c, r, code::kReachedCheckpoint);
    }
    if (PlayerTouchOf(w.Cells.Cells(c, r)) == PlayerTouch::Hazard) {
        if (!player) {
            return 1;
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
