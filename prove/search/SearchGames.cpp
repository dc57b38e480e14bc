// The search's games and the step of one frame.
#include "prove/search/SearchGames.h"

#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/sim/render/BlankText.h"
#include "base/Failure.h"
#include "prove/search/KeyPlan.h"
#include "prove/search/NewGame.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace plimbo {

// A line of its own at least: the games are played side by side, and what one writes every
// frame must not share a cache line with its neighbour's.
struct alignas(64) SearchGames::Worker {
    explicit Worker(const SearchSetup& s) : platform(s.gameFolder, MakeBlankText), game(platform) {
        game.firstLevel = Int16(s.firstLevel);
        game.playFile = s.playFile;
        game.startCol = Int16(s.startCol);
        game.startRow = Int16(s.startRow);
        game.drawPictures = false;
        InitScreen(game);
    }
    SearchPlatform platform;
    Game game;
    int span = kActorSlots; // game.world's actor span
    std::uint64_t gridId = 0; // of game.world.Cells, as PlayState::gridId
    bool cellsKept = false;   // the last Play left the cells as they were
    std::uint64_t gridIds = 0; // how many this worker gave out
};

namespace {

constexpr std::size_t kWorldBytes = 12096;
constexpr int kGridIdWorkerBits = 20; // far more workers than any machine has cores

// `to` becomes `from`, all but the actor slots from `slots` on, which both leave free (the
// slots' spans say so), and but the cells when `sameCells` says they are equal already.
// Spares the copy of a table of 1000 slots most of which are empty, and of a grid that seldom
// changes from frame to frame.
void CopyWorld(World& to, const World& from, int slots, bool sameCells) {
    // A field added to World must be copied here too (the size tells of one).
    static_assert(sizeof(World) == kWorldBytes, "copy the new field of World here");
    to.LevelNo = from.LevelNo;
    to.Lives = from.Lives;
    to.MaxHealth = from.MaxHealth;
    to.Health = from.Health;
    to.Coins = from.Coins;
    to.PlayerX = from.PlayerX;
    to.PlayerY = from.PlayerY;
    to.CheckX = from.CheckX;
    to.CheckY = from.CheckY;
    to.CamX = from.CamX;
    to.CamY = from.CamY;
    to.OnGround = from.OnGround;
    to.JumpLeft = from.JumpLeft;
    to.Blink = from.Blink;
    to.FacingLeft = from.FacingLeft;
    to.AnimFrame = from.AnimFrame;
    to.Fps = from.Fps;
    to.MusicSeconds = from.MusicSeconds;
    to.SoundOn = from.SoundOn;
    to.NoGame = from.NoGame;
    to.ResumeRequested = from.ResumeRequested;
    if (!sameCells) {
        to.Cells = from.Cells;
    }
    std::copy_n(from.Actors.begin(), slots, to.Actors.begin());
    to.FrameCounter = from.FrameCounter;
    to.RememberedSecond = from.RememberedSecond;
}

// The span after a frame played from a state of span `span`: a new actor takes the first
// free slot, so the table can only have grown by slots right after the old span.
int GrownSpan(const World& w, int span) {
    while (span < kActorSlots) {
        const ActorRec& a = w.Actors[static_cast<std::size_t>(span)];
        if (!a.Alive.IsTrue() && a.Timer.Value() == 0) {
            break;
        }
        ++span;
    }
    return span;
}

} // namespace

int ActorSpan(const World& w) {
    int span = kActorSlots;
    while (span > 0) {
        const ActorRec& a = w.Actors[static_cast<std::size_t>(span - 1)];
        if (a.Alive.IsTrue() || a.Timer.Value() != 0) {
            break;
        }
        --span;
    }
    return span;
}

SearchGames::SearchGames(const SearchSetup& setup) : setup_(setup) {
    int count = setup.threads;
    if (count <= 0) {
        count = static_cast<int>(std::thread::hardware_concurrency());
    }
    count = std::max(1, count);
    // Each game reads its sheets and sets up its screen, most of a millisecond: on 15 cores,
    // one after the other, that was a twentieth of a short proof.
    games_.resize(static_cast<std::size_t>(count));
    std::vector<std::exception_ptr> failed(games_.size());
    std::vector<std::thread> makers;
    for (std::size_t i = 1; i < games_.size(); ++i) {
        makers.emplace_back([this, &failed, i] {
            try {
                games_[i] = std::make_unique<Worker>(setup_);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        });
    }
    try {
        games_[0] = std::make_unique<Worker>(setup_);
    } catch (...) {
        failed[0] = std::current_exception();
    }
    for (std::thread& t : makers) {
        t.join();
    }
    for (const std::exception_ptr& f : failed) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
}

SearchGames::~SearchGames() = default;

WorkerPool& SearchGames::Pool() {
    if (!pool_) {
        pool_ = std::make_unique<WorkerPool>(Count());
    }
    return *pool_;
}

PlayState SearchGames::NewGame() {
    Worker& w = *games_.front();
    StartNewGame(w.game, w.platform);
    w.span = kActorSlots;
    w.gridId = NewGridId(w, 0);
    return PlayState{w.game.world, w.game.flips, w.game.levelStarts, ActorSpan(w.game.world),
                     w.gridId};
}

std::uint64_t SearchGames::NewGridId(Worker& w, int worker) {
    // Unique over all workers without a counter they share: the worker's number is in the
    // low bits.
    return ++w.gridIds << kGridIdWorkerBits | static_cast<std::uint64_t>(worker + 1);
}

StepEnd SearchGames::Step(PlayState& state, unsigned keys, int worker, bool* won) {
    const PlayState from = state;
    return Step(from, state, keys, worker, won);
}

StepEnd SearchGames::Step(const PlayState& from, PlayState& to, unsigned keys, int worker,
                          bool* won) {
    const StepEnd end = Play(from, keys, worker, won);
    Take(worker, to);
    return end;
}

StepEnd SearchGames::Play(const PlayState& from, unsigned keys, int worker, bool* won,
                          GameFailure* failure) {
    Worker& w = *games_.at(static_cast<std::size_t>(worker));
    Game& g = w.game;
    CopyWorld(g.world, from.world, std::max(from.actorSpan, w.span),
              from.gridId != 0 && from.gridId == w.gridId);
    g.flips = from.flips;
    g.levelStarts = from.levelStarts;
    g.liveActorEnd = from.actorSpan;
    w.platform.HoldKeys(keys);
    bool gameWon = false;
    bool failed = false;
    FrameOutcome outcome = FrameOutcome::Continue;
    try {
        outcome = PlayFrame(g);
    } catch (const GameWon&) {
        gameWon = true;
    } catch (const RuntimeFailure& f) {
        failed = true;
        if (failure != nullptr) {
            *failure = GameFailure{f.Number(), f.Text()};
        }
    }
    // After a restart or the next level the table was filled anew.
    w.span = g.levelStarts == from.levelStarts ? GrownSpan(g.world, from.actorSpan) : kActorSlots;
    // Comparing finds an unchanged grid far faster than copying it would.
    w.cellsKept = g.world.Cells == from.world.Cells;
    w.gridId = w.cellsKept && from.gridId != 0 ? from.gridId : NewGridId(w, worker);
    if (won != nullptr) {
        *won = gameWon;
    }
    const World& before = from.world;
    const World& after = g.world;
    const bool nextLevel = !failed && after.LevelNo == before.LevelNo + 1 &&
                           g.levelStarts == from.levelStarts + 1 && after.Lives >= before.Lives;
    if (gameWon || nextLevel) {
        return StepEnd::Finished;
    }
    if (failed || outcome != FrameOutcome::Continue || g.levelStarts != from.levelStarts ||
        after.Lives < before.Lives) {
        return StepEnd::Lost;
    }
    return StepEnd::Playing;
}

const World& SearchGames::Current(int worker) const {
    return games_.at(static_cast<std::size_t>(worker))->game.world;
}

int SearchGames::CurrentSpan(int worker) const {
    return games_.at(static_cast<std::size_t>(worker))->span;
}

std::int64_t SearchGames::CurrentFlips(int worker) const {
    return games_.at(static_cast<std::size_t>(worker))->game.flips;
}

bool SearchGames::CurrentCellsKept(int worker) const {
    return games_.at(static_cast<std::size_t>(worker))->cellsKept;
}

void SearchGames::Take(int worker, PlayState& to) const {
    const Worker& w = *games_.at(static_cast<std::size_t>(worker));
    const Game& g = w.game;
    CopyWorld(to.world, g.world, std::max(w.span, to.actorSpan),
              w.gridId != 0 && to.gridId == w.gridId);
    to.actorSpan = w.span;
    to.gridId = w.gridId;
    to.flips = g.flips;
    to.levelStarts = g.levelStarts;
}

std::string RouteScript(const std::vector<FrameKeys>& frames, std::int64_t endFlip,
                        const std::vector<std::string>& comments) {
    KeyPlan plan;
    plan.Hold(kNewGameFlip, kKeyReturn);
    for (const FrameKeys& f : frames) {
        plan.Hold(f.pollFlip, f.keys);
    }
    plan.End(endFlip + 1);
    return plan.ScriptText(comments);
}

} // namespace plimbo
