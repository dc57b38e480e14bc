// levelsearch: finds key scripts that finish the game's levels, by playing the real game in
// this process, and writes them in the headless runner's key-script format.
//
//   levelsearch --game-dir DIR --level N --out FILE   one level, from a new game started at N
//   levelsearch --game-dir DIR --game --out FILE      the whole game, from "New Game" to won
//   options: --beam B  --per-column K  --max-frames M  --threads N (default: every core)
#include "game/Game.h"
#include "game/Plimbo.h"
#include "game/VbScreen.h"
#include "level/Failure.h"
#include "level/SheetLayout.h"
#include "prove/BeamSearch.h"
#include "prove/KeyPlan.h"
#include "prove/NewGame.h"
#include "prove/SearchGames.h"
#include "prove/SearchPlatform.h"
#include "prove/ToolArgs.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::string gameDir;
    std::optional<int> level; // one level; without it the whole game
    std::string out;
    SearchOptions search;
    int threads = 0; // 0 for every core
};

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool whole = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& { return NextArg(args, i); };
        if (a == "--game-dir") {
            o.gameDir = value();
        } else if (a == "--level") {
            o.level = PositiveCount(value(), a);
        } else if (a == "--game") {
            whole = true;
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--beam") {
            o.search.beamWidth = PositiveCount(value(), a);
        } else if (a == "--per-column") {
            o.search.perColumn = PositiveCount(value(), a);
        } else if (a == "--max-frames") {
            o.search.maxFrames = PositiveCount(value(), a);
        } else if (a == "--threads") {
            o.threads = PositiveCount(value(), a);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    if (o.gameDir.empty() || o.out.empty() || whole == o.level.has_value()) {
        throw std::invalid_argument("give --game-dir, --out and one of --level N or --game");
    }
    return o;
}

int Run(const Options& o) {
    SearchSetup setup;
    setup.gameFolder = o.gameDir;
    setup.firstLevel = o.level.value_or(1);
    setup.threads = o.threads;
    SearchGames games(setup);
    PlayState state = games.NewGame();

    KeyPlan plan;
    plan.Hold(kNewGameFlip, kKeyReturn);
    std::vector<std::string> notes;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const int level = state.world.LevelNo.Value();
        const std::int64_t firstFlip = state.flips;
        LevelRun run = SearchLevel(games, state, o.search);
        if (!run.finished) {
            std::cerr << "levelsearch: level " << level << " not finished: " << run.why
                      << "; furthest x " << run.furthestX << " (column "
                      << run.furthestX / kGameCellPx << ")" << std::endl;
            return kExitNotFound;
        }
        for (const FrameKeys& f : run.frames) {
            plan.Hold(f.pollFlip, f.keys);
        }
        const std::string note = "level " + std::to_string(level) + ": " +
                                 std::to_string(run.frames.size()) + " frames, flips " +
                                 std::to_string(firstFlip) + " to " + std::to_string(run.endFlip);
        std::cout << note << std::endl;
        notes.push_back(note);
        if (o.level || run.won) {
            plan.End(run.endFlip + 1);
            break;
        }
        state = std::move(run.after);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "searched in " << seconds << " s" << std::endl;

    std::vector<std::string> comments{
        "Key script for plimbo --headless, made by levelsearch.",
        o.level ? "Plays level " + std::to_string(*o.level) + " from a new game (--level " +
                      std::to_string(*o.level) + ") to its finish."
                : std::string("Plays the whole game from \"New Game\" to won."),
        "The last line is the flip where the run may end."};
    comments.insert(comments.end(), notes.begin(), notes.end());
    std::ofstream out(o.out, std::ios::binary);
    out << plan.ScriptText(comments);
    if (!out) {
        std::cerr << "levelsearch: cannot write " << o.out << std::endl;
        return kExitNotFound;
    }
    return 0;
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    plimbo::Options options;
    try {
        options = plimbo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "levelsearch: " << e.what() << std::endl;
        return plimbo::kExitUsage;
    }
    try {
        return plimbo::Run(options);
    } catch (const plimbo::StartupError& e) {
        std::cerr << "levelsearch: " << e.message << std::endl;
    } catch (const plimbo::RuntimeFailure& f) {
        std::cerr << "levelsearch: failure " << f.Number() << ", " << f.Text() << std::endl;
    } catch (const plimbo::ProgramEnd&) {
        std::cerr << "levelsearch: the game ended before play" << std::endl;
    }
    return plimbo::kExitNotFound;
}
