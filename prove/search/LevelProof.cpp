// The proof of a level file and its check by replay.
#include "prove/search/LevelProof.h"

#include "game/sim/Plimbo.h"
#include "base/Failure.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace plimbo {
namespace {

// Flips a replay may run past the route's end before it counts as not finished.
constexpr std::int64_t kReplaySlackFlips = 2;

SearchSetup SetupFor(const ProofRequest& r) {
    SearchSetup s;
    s.gameFolder = r.gameFolder;
    s.playFile = r.levelFile;
    s.startCol = r.startCol;
    s.startRow = r.startRow;
    s.threads = r.threads;
    return s;
}

bool StartGiven(const ProofRequest& r) {
    return r.startCol != 0 || r.startRow != 0;
}

// `proof` ended with `verdict`, said in `line`.
Proof Decided(Proof proof, Verdict verdict, std::string line) {
    proof.verdict = verdict;
    proof.line = std::move(line);
    return proof;
}

} // namespace

Proof ProveLevel(const ProofRequest& request) {
    Proof proof;
    if (StartGiven(request) && (request.startCol <= 0 || request.startRow <= 0)) {
        return Decided(std::move(proof), Verdict::BadStart,
                       "the start cell needs a column and a row of 1 or more");
    }
    SearchGames games(SetupFor(request));
    PlayState start;
    try {
        start = games.NewGame();
    } catch (const RuntimeFailure& f) {
        proof.failureNumber = f.Number();
        return Decided(std::move(proof), Verdict::LevelFailure,
                       WithDetail(FailureMessage(f.Number(), f.Text()), f.Detail()));
    }
    if (StartGiven(request) && !start.world.Cells.Contains(request.startCol, request.startRow)) {
        return Decided(std::move(proof), Verdict::BadStart,
                       "the start cell " + std::to_string(request.startCol) + "," +
                           std::to_string(request.startRow) +
                           " lies outside the grid (columns 0 to " +
                           std::to_string(start.world.Cells.GridSize(0).Value()) + ", rows 0 to " +
                           std::to_string(start.world.Cells.GridSize(1).Value()) + ")");
    }

    SearchOptions options;
    options.budgetSeconds = request.budgetSeconds;
    options.cancel = request.cancel;
    options.progress = request.progress;
    proof.run = SearchWidening(games, start, options);
    const LevelRun& run = proof.run;
    if (run.end == SearchEnd::Cancelled) {
        return Decided(std::move(proof), Verdict::Cancelled, "cancelled");
    }
    if (!run.finished) {
        return Decided(std::move(proof), Verdict::NoWay,
                       "no way to the flag found within the budget");
    }
    proof.frames = static_cast<std::int64_t>(run.frames.size());
    proof.playSeconds = static_cast<double>(proof.frames) / kPlayFramesPerSecond;
    proof.keys = RouteScript(run.frames, run.endFlip,
                             {"Key script for plimbo --headless --play, made by plimbo-prove.",
                              "Plays the level from its start to the flag in " +
                                  std::to_string(proof.frames) + " frames.",
                              "The last line is the flip where the run may end."});
    if (request.check && !request.check(proof.keys, run.endFlip + kReplaySlackFlips)) {
        // The search and the game disagree: that is a fault of ours, never a route.
        proof.keys.clear();
        return Decided(
            std::move(proof), Verdict::Unconfirmed,
            "a route was found but did not replay to the finish (a fault of the search)");
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", proof.playSeconds);
    const std::string line =
        "finishable in " + std::to_string(proof.frames) + " frames (" + seconds + " s of play)";
    return Decided(std::move(proof), Verdict::Finishable, line);
}

} // namespace plimbo
