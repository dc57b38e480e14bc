// levelsearch: finds key scripts that finish the game's levels, by playing the real game in
// this process, and writes them in the headless runner's key-script format.
//
//   levelsearch --game-dir DIR --level N --out FILE   one level, from a new game started at N
//   levelsearch --game-dir DIR --game --out FILE      the whole game, from "New Game" to won
//   options: --beam B  --per-column K  --max-frames M  --threads N (default: every core)
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "sheet/SheetLayout.h"
#include "prove/search/BeamSearch.h"
#include "prove/search/KeyPlan.h"
#include "prove/search/NewGame.h"
#include "prove/search/SearchGames.h"
#include "prove/search/SearchPlatform.h"
#include "prove/search/ToolArgs.h"
#include "prove/search/ToolMain.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {
namespace {

// A level not finished, or the script not written.
constexpr int kExitNotFound = kToolExitFailed;
constexpr ToolInfo kTool{"levelsearch", kExitNotFound};

struct Options {
    GameArgs games; // without a level the whole game; threads: every core by default
    std::string out;
    SearchOptions search;
};

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool whole = false;
    ForEachArg(args, [&](const std::string& a, const ArgValue& value) {
        if (o.games.Take(a, value)) {
            return;
        }
        if (a == "--game") {
            whole = true;
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--beam") {
            o.search.beamWidth = PositiveCount(value(), a);
        } else if (a == "--per-column") {
            o.search.perColumn = PositiveCount(value(), a);
        } else if (a == "--max-frames") {
            o.search.maxFrames = PositiveCount(value(), a);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    });
    if (o.games.gameDir.empty() || o.out.empty() || whole == o.games.level.has_value()) {
        throw std::invalid_argument("give --game-dir, --out and one of --level N or --game");
    }
    return o;
}

int Run(const Options& o) {
    SearchSetup setup;
    setup.gameFolder = o.games.gameDir;
    setup.firstLevel = o.games.level.value_or(1);
    setup.threads = o.games.threads.value_or(0);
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
        if (o.games.level || run.won) {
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
        o.games.level
            ? "Plays level " + std::to_string(*o.games.level) + " from a new game (--level " +
                  std::to_string(*o.games.level) + ") to its finish."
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
    return plimbo::RunTool(plimbo::kTool, argc, argv, plimbo::ParseOptions, plimbo::Run);
}
