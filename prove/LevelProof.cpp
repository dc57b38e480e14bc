// The proof of a level file and its check by replay.
#include "prove/LevelProof.h"

#include "game/Plimbo.h"
#include "level/Failure.h"

#include <cmath>
#include <cstdio>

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

} // namespace

Proof ProveLevel(const ProofRequest& request) {
    Proof proof;
    if (StartGiven(request) && (request.startCol <= 0 || request.startRow <= 0)) {
        proof.verdict = Verdict::BadStart;
        proof.message = "the start cell needs a column and a row of 1 or more";
        return proof;
    }
    SearchGames games(SetupFor(request));
    PlayState start;
    try {
        start = games.NewGame();
    } catch (const RuntimeFailure& f) {
        proof.verdict = Verdict::LevelFailure;
        proof.failureNumber = f.Number();
        proof.message = FailureMessage(f.Number(), f.Text());
        return proof;
    }
    if (StartGiven(request) && !start.world.Cells.Contains(request.startCol, request.startRow)) {
        proof.verdict = Verdict::BadStart;
        proof.message = "the start cell " + std::to_string(request.startCol) + "," +
                        std::to_string(request.startRow) + " lies outside the grid (columns 0 to " +
                        std::to_string(start.world.Cells.GridSize(0).Value()) + ", rows 0 to " +
                        std::to_string(start.world.Cells.GridSize(1).Value()) + ")";
        return proof;
    }

    SearchOptions options;
    options.budgetSeconds = request.budgetSeconds;
    options.cancel = request.cancel;
    options.progress = request.progress;
    proof.run = SearchWidening(games, start, options);
    const LevelRun& run = proof.run;
    if (run.end == SearchEnd::Cancelled) {
        proof.verdict = Verdict::Cancelled;
        return proof;
    }
    if (!run.finished) {
        proof.verdict = Verdict::NoWay;
        proof.message = run.why;
        return proof;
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
        proof.verdict = Verdict::Unconfirmed;
        proof.keys.clear();
        return proof;
    }
    proof.verdict = Verdict::Finishable;
    return proof;
}

std::string VerdictLine(const Proof& proof) {
    switch (proof.verdict) {
    case Verdict::Finishable: {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", proof.playSeconds);
        return "finishable in " + std::to_string(proof.frames) + " frames (" + seconds +
               " s of play)";
    }
    case Verdict::NoWay:
        return "no way to the flag found within the budget";
    case Verdict::Cancelled:
        return "cancelled";
    case Verdict::Unconfirmed:
        return "a route was found but did not replay to the finish (a fault of the search)";
    case Verdict::LevelFailure:
    case Verdict::BadStart:
        return proof.message;
    }
    return proof.message;
}

} // namespace plimbo
