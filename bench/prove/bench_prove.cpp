// The time to a proof of each shipped level on every core (run from the build: it reads the
// staged game folder). One proof per level: a proof takes seconds, not microseconds. Also one
// level on 1, 2, ... every core (ProveOnThreads), and the live verdict of each level.
//   bench_prove [--benchmark_filter=ProveShippedLevel/3/]   and  --threads=N to use N cores
#include "base/Paths.h"
#include "prove/search/LevelProof.h"
#include "prove/check/ReplayCheck.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <thread>
#include <string>

namespace {

int gThreads = 0;
// The level the scaling rows prove: one of the longer searches among the shipped ten.
constexpr int kScalingLevel = 3;
constexpr double kLiveBudgetSeconds = 10;

// A proof of shipped level `n` on `threads` cores (0 for all).
plimbo::ProofRequest ShippedLevel(int n, int threads) {
    plimbo::ProofRequest request;
    request.gameFolder = PLIMBO_GAME_DIR;
    request.levelFile = plimbo::GameLevelPath(PLIMBO_GAME_DIR, n);
    request.threads = threads;
    return request;
}

void ProveShippedLevel(benchmark::State& state) {
    plimbo::ProofRequest request = ShippedLevel(static_cast<int>(state.range(0)), gThreads);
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

// One level proved on 1, 2, ... every core: how the search scales. Frames per second are
// the counter "played" over the time.
void ProveOnThreads(benchmark::State& state) {
    const plimbo::ProofRequest request =
        ShippedLevel(kScalingLevel, static_cast<int>(state.range(0)));
    plimbo::Proof proof;
    for (auto _ : state) {
        proof = plimbo::ProveLevel(request);
    }
    state.counters["played"] = static_cast<double>(proof.run.progress.framesPlayed);
    state.counters["framesPerSecond"] = benchmark::Counter(
        static_cast<double>(proof.run.progress.framesPlayed), benchmark::Counter::kIsRate);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (int t = 1; t <= cores; ++t) {
        b->Arg(t);
    }
}

// The editor's live verdict of each shipped level: its budget, every core, no replay check
// (the verdict's badge does not wait for one). The goal is a verdict within 2 s.
void LiveVerdictOfShippedLevel(benchmark::State& state) {
    plimbo::ProofRequest request = ShippedLevel(static_cast<int>(state.range(0)), 0);
    request.budgetSeconds = kLiveBudgetSeconds;
    plimbo::Proof proof;
    for (auto _ : state) {
        proof = plimbo::ProveLevel(request);
    }
    if (proof.verdict != plimbo::Verdict::Finishable) {
        state.SkipWithError(proof.line.c_str());
    }
}

} // namespace

BENCHMARK(ProveOnThreads)->Apply(ThreadCounts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(LiveVerdictOfShippedLevel)
    ->DenseRange(1, PLIMBO_LEVEL_COUNT)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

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
