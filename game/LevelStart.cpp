// The actor table's filling and emptying, the new-game reset and the level start.
#include "game/Plimbo.h"
#include "level/Catalogue.h"
#include "level/LevelFile.h"
#include "level/Paths.h"

namespace plimbo {
namespace {

constexpr std::uint8_t kStartCode = 'Y';
constexpr std::uint8_t kEmptyCode = 'A';
constexpr std::uint8_t kLavaCode = '1';
constexpr std::uint8_t kDuckSpawner = 'N';
constexpr std::uint8_t kWalkingMushroomSpawner = 'O';
constexpr std::uint8_t kMetalDuckSpawner = 'P';
constexpr std::uint8_t kLavaJumperSpawner = '3';

constexpr Int16 kNewGameLives = 5;
constexpr Int16 kNewGameMaxHealth = 3;
constexpr Int16 kNewGameHealth = 1;

Int16 KindValue(ActorKind kind) {
    return static_cast<std::int16_t>(kind);
}

// The load-time conversions of one stored character, each test on the cell as the tests
// before it left it.
void ConvertCell(Game& g, Grid& grid, Int16 col, Int16 row) {
    World& w = g.world;
    const int c = col.Value();
    const int r = row.Value();
    const Int16 x = Int16(kGameCellPx) * col;
    const Int16 y = Int16(kGameCellPx) * row;
    if (grid.Cells(c, r) == kStartCode) {
        grid.SetCell(c, r, kEmptyCode);
        w.PlayerX = x;
        w.PlayerY = y;
    }
    if (grid.Cells(c, r) == kDuckSpawner) {
        SpawnActor(g, x, y, KindValue(ActorKind::Duck));
        grid.SetCell(c, r, kEmptyCode);
    }
    if (grid.Cells(c, r) == kWalkingMushroomSpawner) {
        SpawnActor(g, x, y, KindValue(ActorKind::WalkingMushroom));
        grid.SetCell(c, r, kEmptyCode);
    }
    if (grid.Cells(c, r) == kMetalDuckSpawner) {
        SpawnActor(g, x, y, KindValue(ActorKind::MetalDuck));
        grid.SetCell(c, r, kEmptyCode);
    }
    if (grid.Cells(c, r) == kLavaJumperSpawner) {
        SpawnActor(g, x, y, KindValue(ActorKind::LavaJumper));
        grid.SetCell(c, r, kLavaCode);
    }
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
    a.Alive = kTrue;
    a.X = x;
    a.Y = y;
    a.State = 0;
    a.Kind = kind;
    // Timer keeps what the slot's previous occupant left.
}

void StartLevel(Game& g, Int16 n) {
    World& w = g.world;
    g.trace.Level(g.flips, n.Value());
    ++g.levelStarts;
    w.CamX = 0;
    w.CamY = 0;
    w.OnGround = kTrue;
    ClearActors(g);
    ReadLevel(GameLevelPath(g.platform.GameFolder(), n.Value()), w.Cells,
              [&g](Grid& grid, Int16 col, Int16 row) { ConvertCell(g, grid, col, row); });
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
    w.CheckX = 0;
    w.CheckY = 0;
}

} // namespace plimbo
