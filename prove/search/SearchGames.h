// The games a level search plays: one per worker thread, all on the same game folder and
// level, each over its own SearchPlatform. No window, sound or waiting.
#pragma once

#include "game/sim/Game.h"
#include "prove/search/SearchPlatform.h"
#include "prove/search/WorkerPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plimbo {

// What a search is played on.
struct SearchSetup {
    std::string gameFolder; // sheets (and, without playFile, the levels) are read here
    std::string playFile;   // the one level file to play; empty for the folder's LevelN.dat
    int firstLevel = 1;     // the level "New Game" starts, without playFile
    int startCol = 0;       // with startRow: the start cell, as the game's --start C,R;
    int startRow = 0;       //   0, 0 for the level's own start
    int threads = 0;        // games played side by side; 0 for one per core
};

// A point of play a search can go on from: the world and the game's counters.
struct PlayState {
    World world;
    std::int64_t flips = 0;
    std::uint64_t levelStarts = 0;
    // Every actor slot from here on is free with a Timer of 0, as the table's fresh slots
    // are: a search copies and hashes only the slots before it. A state made outside
    // SearchGames keeps the whole table.
    int actorSpan = kActorSlots;
    // States with the same non-zero id hold equal cells: SearchGames then spares copying the
    // grid between them. 0 for a state made outside SearchGames (its cells are always copied).
    // Whoever changes world.Cells of a state must set this to 0.
    std::uint64_t gridId = 0;
};

// The slots of `w` before which every live actor, and every slot with a Timer, lies.
int ActorSpan(const World& w);

// The keys held in one play frame and the flip at which that frame reads them.
struct FrameKeys {
    std::int64_t pollFlip = 0;
    unsigned keys = 0; // KeyBit bits
};

// A failure of the game met in a frame (Step's `Lost`), as the game would report it.
struct GameFailure {
    int number = 0;
    std::string text;
};

// What one frame of play came to.
enum class StepEnd {
    Playing,  // still in the level, no life lost, no restart
    Finished, // touched the finish: the next level started, or the game was won
    Lost,     // lost a life, restarted the level, went to the menu or failed (Play's
              // `failure` tells the last apart)
};

class SearchGames {
public:
    // Opens the games; throws StartupError (a sheet missing) as the game does.
    explicit SearchGames(const SearchSetup& setup);
    ~SearchGames();
    SearchGames(const SearchGames&) = delete;
    SearchGames& operator=(const SearchGames&) = delete;

    int Count() const { return static_cast<int>(games_.size()); }
    // Threads to play the games on, one a game (the caller's among them), started at the
    // first call and kept for every search on these games. The caller's thread only.
    WorkerPool& Pool();
    const SearchSetup& Setup() const { return setup_; }

    // Starts play as "New Game" does (Return at flip 0) and returns the state right before the
    // first play frame. Throws RuntimeFailure when the level cannot be loaded.
    PlayState NewGame();

    // Plays one frame with `keys` down from `state`, in game `worker` (0 when called from the
    // caller's thread), and leaves the state after it in `state`. `won` tells whether the
    // finish touched was the last level's. Each worker's game is used by one thread at a time.
    StepEnd Step(PlayState& state, unsigned keys, int worker = 0, bool* won = nullptr);
    // The same from `from` into `to` (which keeps its storage from call to call).
    StepEnd Step(const PlayState& from, PlayState& to, unsigned keys, int worker = 0,
                 bool* won = nullptr);
    // The two halves of Step, so that a caller copies out only the states it keeps: Play
    // leaves the state after the frame in worker's game, where Current reads it and Take
    // copies it into `to`.
    StepEnd Play(const PlayState& from, unsigned keys, int worker, bool* won,
                 GameFailure* failure = nullptr);
    const World& Current(int worker) const;
    int CurrentSpan(int worker) const; // Current's actorSpan
    // Whether the last Play in `worker` left the cells as they were before it.
    bool CurrentCellsKept(int worker) const;
    std::int64_t CurrentFlips(int worker) const; // Current's flips
    void Take(int worker, PlayState& to) const;

private:
    struct Worker;
    static std::uint64_t NewGridId(Worker& w, int worker);

    SearchSetup setup_;
    std::vector<std::unique_ptr<Worker>> games_;
    std::unique_ptr<WorkerPool> pool_;
};

// The keys of a frame sequence as a key script for `plimbo --headless` (and --play): Return at
// flip 0 to choose "New Game", every frame's keys, and a last line releasing all keys at
// `endFlip` + 1. `comments` become "# " lines at the top.
std::string RouteScript(const std::vector<FrameKeys>& frames, std::int64_t endFlip,
                        const std::vector<std::string>& comments);

} // namespace plimbo
