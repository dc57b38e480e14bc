// The time to a proof of each shipped level on every core (run from the build: it reads the
// staged game folder). One proof per level: a proof takes seconds, not microseconds.
//   bench_prove [--benchmark_filter=Level3]   and  --threads=N to use N cores
#include "base/Paths.h"
#include "prove/search/LevelProof.h"
#include "prove/check/ReplayCheck.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

int gThreads = 0;

void ProveShippedLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    plimbo::ProofRequest request;
    request.gameFolder = PLIMBO_GAME_DIR;
    request.levelFile = plimbo::GameLevelPath(PLIMBO_GAME_DIR, n);
    request.threads = gThreads;
    request.check = plimbo::HeadlessCheck(request);
    plimbo::Proof proof;
    for (auto _ : state) {
        proof = plimbo::ProveLevel(request);
    }
    if (proof.verdict != plimbo::Verdict::Finishable) {
        state.SkipWithError(proof.line.c_str());
        return;
    }
    state.counters["frames"] = static_cast<double>(proof.frames);
    state.counters["played"] = static_cast<double>(proof.run.progress.framesPlayed);
}

} // namespace

BENCHMARK(ProveShippedLevel)
    ->DenseRange(1, PLIMBO_LEVEL_COUNT)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    constexpr const char* kThreads = "--threads=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kThreads, std::strlen(kThreads)) == 0) {
            gThreads = std::stoi(argv[i] + std::strlen(kThreads));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
