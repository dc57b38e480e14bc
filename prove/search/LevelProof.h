// Whether a level file can be finished: a widening beam search on every core, and the keys it
// found handed to a check (plimbo-prove's: the headless runner, see ReplayCheck.h) before the
// verdict is given.
#pragma once

#include "prove/search/BeamSearch.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace plimbo {

inline constexpr double kDefaultProofBudgetSeconds = 60;
// The game shows 60 pictures a second, one a play frame.
inline constexpr double kPlayFramesPerSecond = 60;

struct ProofRequest {
    std::string levelFile;  // the level to prove, any name, any folder
    std::string gameFolder; // sheets are read here (the game's folder)
    int startCol = 0;       // with startRow: start on this cell as --start C,R does;
    int startRow = 0;       //   0, 0 for the level's own start
    double budgetSeconds = kDefaultProofBudgetSeconds;
    int threads = 0; // 0 for every core
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const SearchProgress&)> progress; // at most once a second
    // Whether `keys` (a headless key script) finish the level by flip `lastFlip`; called once
    // on a route found. Without it a route found is Finishable unchecked.
    std::function<bool(const std::string& keys, std::int64_t lastFlip)> check;
};

enum class Verdict {
    Finishable,   // keys found and replayed to the finish
    NoWay,        // proven: every state the player can reach was played, none finishes
    GameStops,    // every way on ends where the game itself fails (its 16-bit limits)
    Undecided,    // no way found within the budget or the search's memory; one may exist
    Cancelled,    // the cancel flag was set
    LevelFailure, // the level cannot be played: the failure the game would report
    BadStart,     // the start cell lies outside the grid, in column 0 or row 0, or in a solid cell
    Unconfirmed,  // a route was found but the check did not see it finish: a fault of ours
};

struct Proof {
    Verdict verdict = Verdict::NoWay;
    std::int64_t frames = 0; // play frames of the route
    double playSeconds = 0;  // the route's length at the game's pace
    std::string keys;        // Finishable: the route as a headless key script
    // The verdict in one line: "finishable in N frames (T s of play)", "cannot be finished:
    // ...", "undecided: ...", "cancelled", the game's failure line, why the start is bad...
    std::string line;
    int failureNumber = 0; // LevelFailure: the failure's number
    int furthestCol = 0;   // the furthest point any state reached (the start before a search)
    int furthestRow = 0;
    LevelRun run;          // the search's own result
};

// The cells the proof's searches reached, as plimbo-prove --reach writes them: the level's
// header line ("W,H"), then one line per row, "#" for a cell the player's body covered in
// any state played and "." for one it never did. Empty when no search ran.
std::string ReachText(const Reach& reach);

// The threads a proof searches on: `asked` (0 for every core), but no more than the
// machine's cores (`note`, when given, says so when that cuts them) and no more than fit the
// memory the threads' worlds may take for a state of `stateBytes`.
int UsableThreads(int asked, std::size_t stateBytes, std::string* note);

// Runs on the caller's thread (and the search's workers). Never throws for a bad level or a
// bad start; a missing sheet is thrown as StartupError.
Proof ProveLevel(const ProofRequest& request);

} // namespace plimbo
