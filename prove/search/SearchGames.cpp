// The search's games and the step of one frame.
#include "prove/search/SearchGames.h"

#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/sim/render/BlankText.h"
#include "base/Failure.h"
#include "prove/search/KeyPlan.h"
#include "prove/search/NewGame.h"

#include <thread>

namespace plimbo {

struct SearchGames::Worker {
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
};

SearchGames::SearchGames(const SearchSetup& setup) : setup_(setup) {
    int count = setup.threads;
    if (count <= 0) {
        count = static_cast<int>(std::thread::hardware_concurrency());
    }
    count = std::max(1, count);
    for (int i = 0; i < count; ++i) {
        games_.push_back(std::make_unique<Worker>(setup_));
    }
}

SearchGames::~SearchGames() = default;

PlayState SearchGames::NewGame() {
    Worker& w = *games_.front();
    StartNewGame(w.game, w.platform);
    return PlayState{w.game.world, w.game.flips, w.game.levelStarts};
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
    g.world = from.world;
    g.flips = from.flips;
    g.levelStarts = from.levelStarts;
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

void SearchGames::Take(int worker, PlayState& to) const {
    const Game& g = games_.at(static_cast<std::size_t>(worker))->game;
    to.world = g.world;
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
