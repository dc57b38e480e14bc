// The beam search for a way through a level: it plays the real game frame by frame from copies
// of the world, every state's six possible key sets side by side on all the workers, and keeps
// the states that got furthest right without losing a life or restarting. Equal states are
// played once: within a frame, and again at any later frame once one was kept.
//
// Typical use (a level file, all cores):
//   SearchGames games({.gameFolder = dir, .playFile = "my.dat"});
//   const PlayState start = games.NewGame();
//   const LevelRun run = SearchLevel(games, start, {});
//   if (run.finished) text = RouteScript(run.frames, run.endFlip, {});
// and to ask whether a slip at frame k can be made good (a forced press there):
//   const LevelRun again = SearchAfterPress(games, start, run.frames, k, kKeyUp, {});
#pragma once

#include "prove/search/SearchGames.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plimbo {

// How far a search has come; handed to SearchOptions::progress.
struct SearchProgress {
    std::int64_t framesPlayed = 0; // game frames played so far, over all workers
    int frame = 0;                 // play frames from the start state the beam has reached
    int furthestX = 0;             // the largest PlayerX any state reached
    int furthestY = 0;             // ...and the PlayerY of the first state that reached it
    double seconds = 0;            // since the search began
};

// The cells the player's body covered in any state a search played, over the start grid.
struct Reach {
    int columns = 0;
    int rows = 0;
    std::vector<bool> cells; // row by row
    bool At(int col, int row) const {
        return col >= 0 && row >= 0 && col < columns && row < rows &&
               cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(col)];
    }
    // Marks the cells under a 32-pixel body with its top-left corner at (x, y).
    void Body(int x, int y);
    void Add(const Reach& other);
};

// The failure of the game met furthest right (the first such in a fixed order).
struct FailureMet {
    bool met = false;
    GameFailure failure;
    int playerX = 0; // where the player stood in the frame that failed
    int playerY = 0;
};

struct SearchOptions {
    int beamWidth = 160;      // states kept after every frame
    int perColumn = 8;        // most of them with the player in one grid column, so that states
                              // which wait (for a jumper, a walker) survive beside faster ones
    int maxFrames = 9000;     // frames tried before giving up
    int stallFrames = 900;    // give up when the furthest x has not grown for this many frames
    double budgetSeconds = 0; // give up after this long; 0 for no limit
    // Set by another thread to stop the search at the next frame.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the search's thread at most once a second, and once at the end.
    std::function<void(const SearchProgress&)> progress;
};

enum class SearchEnd {
    Finished,  // a way to the finish was found
    Exhausted, // every state the level allows without a lost life was played, no beam cut,
               // and every state left out as seen was compared in full: no way exists
    GaveUp,    // the beam ran dry or stalled, or maxFrames passed, or the search's memory was
               // used up: perhaps a wider beam finds one
    OutOfTime, // budgetSeconds passed
    Cancelled, // the cancel flag was set
};

struct LevelRun {
    SearchEnd end = SearchEnd::GaveUp;
    bool finished = false;         // the finish was touched with no life lost and no restart
    bool won = false;              // ... and it was the last level (always so for a play file)
    std::vector<FrameKeys> frames; // every play frame from the start state to the finish
    std::int64_t endFlip = 0;      // flips completed after the finishing frame
    PlayState after;               // on success: the state right after the finishing frame
    int furthestX = 0;             // the largest PlayerX any state reached
    int furthestY = 0;             // the PlayerY there
    std::int64_t states = 0;       // distinct states played on (kept in the beam)
    FailureMet failure;            // the furthest failure of the game a branch ended in
    Reach reach;                   // the cells the player covered
    std::string why;               // when not finished: why the search stopped
    SearchProgress progress;       // the totals at the end
};

// Searches keys that finish the level from `start` (right after a level start, or after the
// frame that finished the level before). A lost life, a restart, a failure or the menu ends a
// branch. Runs on the caller's thread and on games.Count() - 1 more.
LevelRun SearchLevel(SearchGames& games, const PlayState& start, const SearchOptions& options);

// Plays route[0..frame) from `start`, then one frame with `keys` down in place of route[frame],
// and searches on from there. The run's frames include the played ones. When the forced frame
// itself loses a life the run is not finished and says so.
LevelRun SearchAfterPress(SearchGames& games, const PlayState& start,
                          const std::vector<FrameKeys>& route, std::size_t frame, unsigned keys,
                          const SearchOptions& options);

// Searches with ever wider beams (doubling width and per-column count) while a search gives
// up and time is left of options.budgetSeconds (which must be above 0). The first, narrowest
// search gives up after 300 frames without progress, each wider one after twice as many, up to
// options.stallFrames. The beam is kept narrow enough that its worlds fit in 768 MiB (a huge
// grid gets a narrower one); a search that gives up at that width ends the widening. Each
// search's own records (states seen, the steps of the routes) stop it at 384 MiB, and the
// full states kept to prove a level impossible are dropped past 128 MiB (no proof then).
// The run's reach, failure and furthest point are those of all the searches together.
LevelRun SearchWidening(SearchGames& games, const PlayState& start, const SearchOptions& options);

} // namespace plimbo
