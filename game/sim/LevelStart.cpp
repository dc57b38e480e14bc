// The actor table's filling and emptying, the new-game reset and the level start.
#include "game/sim/Plimbo.h"
#include "level/Catalogue.h"
#include "level/LevelFile.h"
#include "level/PlayerLevels.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr Int16 kNewGameLives = 5;
constexpr Int16 kNewGameMaxHealth = 3;
constexpr Int16 kNewGameHealth = 1;

bool ConvertsOnLoad(const CellInfo* info) {
    return info != nullptr && (info->role == CellRole::Start || info->role == CellRole::Spawner);
}

// The bytes ConvertCell acts on; the level read stores every other one without a call.
const CellByteSet& ConvertedBytes() {
    static const CellByteSet bytes = [] {
        CellByteSet set{};
        for (std::size_t b = 0; b < set.size(); ++b) {
            set[b] = ConvertsOnLoad(FindCell(static_cast<std::uint8_t>(b)));
        }
        return set;
    }();
    return bytes;
}

// The load-time conversions of one stored character: the start cell places the player, a
// spawner its actor; both leave an empty cell, except the lava jumper's, which stays lava.
// The pixel position is worked out only for those cells, so a plain cell far out (column
// 1024 and on) loads and fails only when something reaches it.
void ConvertCell(Game& g, Grid& grid, Int16 col, Int16 row) {
    World& w = g.world;
    const int c = col.Value();
    const int r = row.Value();
    const CellInfo* info = FindCell(grid.Cells(c, r));
    if (!ConvertsOnLoad(info)) {
        return;
    }
    const Int16 x = Int16(kGameCellPx) * col;
    const Int16 y = Int16(kGameCellPx) * row;
    if (info->role == CellRole::Start) {
        grid.SetCell(c, r, code::kEmpty);
        w.PlayerX = x;
        w.PlayerY = y;
        return;
    }
    const Int16 kind = Int16(info->actorKind);
    SpawnActor(g, x, y, kind);
    grid.SetCell(c, r,
                 kind == Int16(static_cast<std::int16_t>(ActorKind::LavaJumper)) ? code::kLava
                                                                                 : code::kEmpty);
}

} // namespace

void ClearActors(Game& g) {
    for (ActorRec& a : g.world.Actors) {
        a.Alive = kFalse;
    }
}

void SpawnActor(Game& g, Int16 x, Int16 y, Int16 kind) {
    auto& actors = g.world.Actors;
    std::size_t slot = 0; // a full table costs the actor in slot 0
    for (std::size_t i = 0; i < actors.size(); ++i) {
        if (!actors[i].Alive.IsTrue()) {
            slot = i;
            break;
        }
    }
    ActorRec& a = actors[slot];
    g.liveActorEnd = std::max(g.liveActorEnd, static_cast<int>(slot) + 1);
    a.Alive = kTrue;
    a.X = x;
    a.Y = y;
    a.State = 0;
    a.Kind = kind;
    // Timer keeps what the slot's previous occupant left.
}

std::string LevelFilePath(Game& g, Int16 n) {
    return g.playFile.empty() ? FindGameLevel(g.platform.GameFolder(), n.Value()) : g.playFile;
}

void StartLevel(Game& g, Int16 n) {
    World& w = g.world;
    g.trace.Level(g.flips, n.Value());
    ++g.levelStarts;
    w.CamX = 0;
    w.CamY = 0;
    w.OnGround = kTrue;
    ClearActors(g);
    g.platform.ReadLevelFile(
        LevelFilePath(g, n), w.Cells,
        {ConvertedBytes(), [&g](Grid& grid, Int16 col, Int16 row) { ConvertCell(g, grid, col, row); }});
    if (w.CheckX != 0 && w.CheckY != 0) {
        w.PlayerX = Int16(kGameCellPx) * w.CheckX;
        w.PlayerY = Int16(kGameCellPx) * w.CheckY;
    }
    DrawFrame(g);
}

void NewGameReset(Game& g) {
    World& w = g.world;
    w.LevelNo = g.firstLevel;
    w.Lives = kNewGameLives;
    w.MaxHealth = kNewGameMaxHealth;
    w.Health = kNewGameHealth;
    w.PlayerX = 0;
    w.PlayerY = 0;
    w.CheckX = g.startCol;
    w.CheckY = g.startRow;
}

} // namespace plimbo
