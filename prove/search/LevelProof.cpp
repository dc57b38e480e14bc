// The proof of a level file and its check by replay.
#include "prove/search/LevelProof.h"

#include "game/sim/Plimbo.h"
#include "base/Failure.h"
#include "level/Catalogue.h"
#include "level/PlayableLimits.h"
#include "sheet/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

namespace plimbo {
namespace {

// The worlds of the search's threads together (each thread plays in its own).
constexpr std::size_t kMaxWorkerBytes = std::size_t{256} << 20;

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

int CellOf(int pixels) {
    return static_cast<int>(std::floor(static_cast<double>(pixels) / kGameCellPx));
}

std::string CellText(int col, int row) {
    return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Why the start cell cannot be played from, or empty.
std::string BadStartReason(const ProofRequest& r, const Grid& cells) {
    const std::string cell = std::to_string(r.startCol) + "," + std::to_string(r.startRow);
    if (!cells.Contains(r.startCol, r.startRow)) {
        return "the start cell " + cell + " lies outside the grid (columns 0 to " +
               std::to_string(cells.GridSize(0).Value()) + ", rows 0 to " +
               std::to_string(cells.GridSize(1).Value()) + ")";
    }
    const std::uint8_t code = cells.Cells(r.startCol, r.startRow);
    if (PlayerTouchOf(code) == PlayerTouch::Blocks) {
        return "the start cell " + cell + " lies inside a solid cell (\"" +
               std::string(1, static_cast<char>(code)) + "\")";
    }
    return {};
}

} // namespace

std::string ReachText(const Reach& reach) {
    if (reach.columns <= 0 || reach.rows <= 0) {
        return {};
    }
    std::string text = std::to_string(reach.columns - 1) + "," + std::to_string(reach.rows - 1) + "\n";
    text.reserve(text.size() + static_cast<std::size_t>(reach.rows) *
                                   (static_cast<std::size_t>(reach.columns) + 1));
    for (int r = 0; r < reach.rows; ++r) {
        for (int c = 0; c < reach.columns; ++c) {
            text += reach.At(c, r) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

int UsableThreads(int asked, std::size_t stateBytes, std::string* note) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    int threads = asked <= 0 ? cores : asked;
    if (threads > cores) {
        if (note != nullptr) {
            *note = std::to_string(threads) + " threads asked, but this machine has " +
                    std::to_string(cores) + " cores: searching on " + std::to_string(cores);
        }
        threads = cores;
    }
    // Each thread plays in a world of its own.
    const std::size_t byMemory = std::max<std::size_t>(1, kMaxWorkerBytes / std::max<std::size_t>(stateBytes, 1));
    if (static_cast<std::size_t>(threads) > byMemory) {
        threads = static_cast<int>(byMemory);
    }
    return threads;
}

Proof ProveLevel(const ProofRequest& request) {
    Proof proof;
    if (StartGiven(request) && (request.startCol <= 0 || request.startRow <= 0)) {
        return Decided(std::move(proof), Verdict::BadStart,
                       "the start cell needs a column and a row of 1 or more");
    }
    // The level as it loads, on one game, to check the start cell before the game would
    // place the player there (a far cell overflows), and to size the workers.
    std::size_t stateBytes = sizeof(PlayState);
    {
        SearchSetup plain = SetupFor(request);
        plain.startCol = 0;
        plain.startRow = 0;
        plain.threads = 1;
        SearchGames loader(plain);
        try {
            const PlayState loaded = loader.NewGame();
            const Grid& cells = loaded.world.Cells;
            stateBytes += static_cast<std::size_t>(std::max(0, cells.Columns())) *
                          static_cast<std::size_t>(std::max(0, cells.Rows()));
            proof.furthestCol = CellOf(loaded.world.PlayerX.Value());
            proof.furthestRow = CellOf(loaded.world.PlayerY.Value());
            if (StartGiven(request)) {
                const std::string bad = BadStartReason(request, cells);
                if (!bad.empty()) {
                    return Decided(std::move(proof), Verdict::BadStart, bad);
                }
            }
        } catch (const RuntimeFailure& f) {
            proof.failureNumber = f.Number();
            return Decided(std::move(proof), Verdict::LevelFailure,
                           WithDetail(FailureMessage(f.Number(), f.Text()), f.Detail()));
        }
    }
    SearchSetup setup = SetupFor(request);
    setup.threads = UsableThreads(request.threads, stateBytes, nullptr);
    SearchGames games(setup);
    PlayState start;
    try {
        start = games.NewGame();
    } catch (const RuntimeFailure& f) {
        proof.failureNumber = f.Number();
        return Decided(std::move(proof), Verdict::LevelFailure,
                       WithDetail(FailureMessage(f.Number(), f.Text()), f.Detail()));
    }

    SearchOptions options;
    options.budgetSeconds = request.budgetSeconds;
    options.cancel = request.cancel;
    options.progress = request.progress;
    proof.run = SearchWidening(games, start, options);
    const LevelRun& run = proof.run;
    proof.furthestCol = CellOf(run.furthestX);
    proof.furthestRow = CellOf(run.furthestY);
    if (run.end == SearchEnd::Cancelled) {
        return Decided(std::move(proof), Verdict::Cancelled, "cancelled");
    }
    if (!run.finished) {
        if (run.failure.met && run.failure.playerX >= run.furthestX) {
            const FailureMet& f = run.failure;
            proof.failureNumber = f.failure.number;
            const std::string line =
                "cannot be finished: at " + CellText(CellOf(f.playerX), CellOf(f.playerY)) +
                " the game stops with \"" + FailureMessage(f.failure.number, f.failure.text) +
                "\" (levels can be played up to column " + std::to_string(kLastPlayableColumn) +
                ", row " + std::to_string(kLastPlayableRow) + ")";
            proof.furthestCol = CellOf(f.playerX);
            proof.furthestRow = CellOf(f.playerY);
            return Decided(std::move(proof), Verdict::GameStops, line);
        }
        if (run.end == SearchEnd::Exhausted) {
            return Decided(std::move(proof), Verdict::NoWay,
                           "cannot be finished: every state the player can reach was explored (" +
                               std::to_string(run.states) + " states)");
        }
        const std::string line = "undecided: no way found in " +
                                 OneDecimal(run.progress.seconds) +
                                 " s; the furthest point reached is " +
                                 CellText(proof.furthestCol, proof.furthestRow);
        return Decided(std::move(proof), Verdict::Undecided, line);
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
