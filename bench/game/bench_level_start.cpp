// The cost of one level start (what the game pays after every lost life, and the prover on
// every branch that loses one) on each shipped level, beside a floor measured in the same run:
// reading the same file into a grid with no conversions at all.
#include "base/Paths.h"
#include "game/platform/headless/HeadlessPlatform.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "level/LevelFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace plimbo {
namespace {

constexpr int kShippedLevels = 10;

// The staged game folder: its sheets and the shipped levels.
HeadlessOptions StagedGame() {
    HeadlessOptions options;
    options.gameDir = PLIMBO_GAME_DIR;
    return options;
}

void BM_StartLevel(benchmark::State& state) {
    HeadlessPlatform platform(StagedGame());
    Game game(platform);
    InitScreen(game);
    NewGameReset(game);
    const Int16 level(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        StartLevel(game, level);
        benchmark::DoNotOptimize(game.world.PlayerX);
    }
    int actors = 0;
    for (const ActorRec& a : game.world.Actors) {
        actors += a.Alive.IsTrue() ? 1 : 0;
    }
    state.counters["cells"] = game.world.Cells.Columns() * game.world.Cells.Rows();
    state.counters["actors"] = actors;
}

void BM_ReadLevelPlain(benchmark::State& state) {
    const std::string path = GameLevelPath(PLIMBO_GAME_DIR, static_cast<int>(state.range(0)));
    Grid grid;
    for (auto _ : state) {
        ReadLevel(path, grid);
        benchmark::DoNotOptimize(grid.RowData(0));
    }
}

BENCHMARK(BM_StartLevel)
    ->DenseRange(1, kShippedLevels)
    ->ArgName("level")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelPlain)
    ->DenseRange(1, kShippedLevels)
    ->ArgName("level")
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plimbo

BENCHMARK_MAIN();
