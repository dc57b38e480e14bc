// levelroom: how much room a level leaves a person, measured on the real game in this process.
//
//   levelroom --game-dir DIR --level N --keys FILE [--most K] [--beam B] [--shard K/N]
//             [--threads T]
//       the room of every jump of the level's proof FILE (a key script that plays level N
//       from a new game started at N): how many neighbouring start frames still finish;
//       --shard K/N measures only every Nth jump, from the Kth, for N processes side by side;
//       --threads gives the full searches that many games (default 2)
//   levelroom --game-dir DIR --level N --keys FILE --naive
//       the places where a player who holds Right and jumps at every wall dies or gets
//       stuck, helped past each by the proof FILE
#include "game/sim/ProgramOutcome.h"
#include "game/keys/KeyScript.h"
#include "sheet/SheetLayout.h"
#include "prove/search/SearchGames.h"
#include "prove/search/SearchPlatform.h"
#include "prove/search/ToolArgs.h"
#include "prove/search/ToolMain.h"
#include "prove/search/JumpRoom.h"
#include "tools/levelsearch/NaivePlayer.h"

#include <iostream>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr ToolInfo kTool{"levelroom"};
// Play frames a proof may take before the measure stops replaying it.
constexpr int kMostRouteFrames = 20000;
constexpr int kDefaultThreads = 2;

// The full search is as wide as the one that made the shipped proofs (levelsearch --beam 320
// --per-column 16), so that a moved jump fails only where that search would fail too. It may
// take 900 frames beyond what the proof had left.
RoomOptions AsWideAsTheProofs() {
    RoomOptions room;
    room.research.beamWidth = 320;
    room.research.perColumn = 16;
    room.research.maxFrames = 900;
    return room;
}

struct Options {
    GameArgs games; // threads: the full searches' games
    std::string keys;
    bool naive = false;
    RoomOptions room = AsWideAsTheProofs();
};

// The proof's keys; a script that cannot be read stops the tool as a missing sheet does.
KeyScript LoadProof(const std::string& path) {
    try {
        return KeyScript::Load(path);
    } catch (const KeyScriptError& e) {
        throw StartupError{e.what()};
    }
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    ForEachArg(args, [&](const std::string& a, const ArgValue& value) {
        if (o.games.Take(a, value)) {
            return;
        }
        if (a == "--keys") {
            o.keys = value();
        } else if (a == "--naive") {
            o.naive = true;
        } else if (a == "--most") {
            o.room.most = PositiveCount(value(), a);
        } else if (a == "--beam") {
            o.room.research.beamWidth = PositiveCount(value(), a);
        } else if (a == "--shard") {
            const std::string v = value();
            const std::size_t slash = v.find('/');
            if (slash == std::string::npos) {
                throw std::invalid_argument("--shard needs K/N");
            }
            o.room.shards = PositiveCount(v.substr(slash + 1), a);
            o.room.shard = PositiveCount(v.substr(0, slash), a) - 1;
            if (o.room.shard >= o.room.shards) {
                throw std::invalid_argument("--shard K/N needs K from 1 to N");
            }
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    });
    if (o.games.gameDir.empty() || !o.games.level || o.keys.empty()) {
        throw std::invalid_argument("give --game-dir, --level N and --keys FILE");
    }
    return o;
}

unsigned KeysAt(const KeyScript& script, std::int64_t flips) {
    unsigned keys = 0;
    keys |= script.Down(Key::Left, flips) ? kKeyLeft : 0U;
    keys |= script.Down(Key::Right, flips) ? kKeyRight : 0U;
    keys |= script.Down(Key::Up, flips) ? kKeyUp : 0U;
    return keys;
}

// The keys of each play frame of the level as the script plays it, up to the frame that
// finishes (or loses, which the measure then shows as a route without room).
std::vector<FrameKeys> RouteOf(SearchGames& games, const PlayState& start,
                               const KeyScript& script) {
    std::vector<FrameKeys> route;
    PlayState state = start;
    for (int f = 0; f < kMostRouteFrames; ++f) {
        const FrameKeys step{state.flips + 1, KeysAt(script, state.flips + 1)};
        route.push_back(step);
        if (games.Step(state, step.keys) != StepEnd::Playing) {
            break;
        }
    }
    return route;
}

int MeasureRoom(SearchGames& games, const PlayState& start, const std::vector<FrameKeys>& route,
                const Options& o) {
    std::cout << "level " << *o.games.level << ": " << route.size()
              << " frames (room counted up to " << o.room.most << " frames a side)" << std::endl;
    const std::vector<JumpRoom> jumps =
        MeasureJumpRoom(games, start, route, o.room, [](const JumpRoom& j) {
            std::cout << "  jump at frame " << j.frame << ", column " << j.playerX / kGameCellPx
                      << ", Up held " << j.held << ": room " << j.Room() << " (" << j.earlier
                      << " earlier, " << j.later << " later; " << j.searches << " searched)"
                      << std::endl;
        });
    const JumpRoom* tightest = nullptr;
    for (const JumpRoom& j : jumps) {
        if (tightest == nullptr || j.Room() < tightest->Room()) {
            tightest = &j;
        }
    }
    std::cout << jumps.size() << " jumps" << std::endl;
    if (tightest != nullptr) {
        std::cout << "tightest jump: room " << tightest->Room() << " at frame " << tightest->frame
                  << ", column " << tightest->playerX / kGameCellPx << std::endl;
    }
    return 0;
}

int MeasureNaive(SearchGames& games, const PlayState& start, const std::vector<FrameKeys>& route,
                 const Options& o) {
    const std::vector<PlayState> proof = ReplayRoute(games, start, route);
    const NaiveOutcome n = PlayNaively(games, start, proof);
    std::cout << "level " << *o.games.level << ": naive player dies " << n.deaths
              << " times and gets stuck " << n.stuck
              << " times (helped on past each place by the proof) in " << n.frames << " frames"
              << std::endl;
    return 0;
}

int Run(const Options& o) {
    SearchSetup setup;
    setup.gameFolder = o.games.gameDir;
    setup.firstLevel = *o.games.level;
    setup.threads = o.naive ? 1 : o.games.threads.value_or(kDefaultThreads);
    SearchGames games(setup);
    const PlayState start = games.NewGame();
    const std::vector<FrameKeys> route = RouteOf(games, start, LoadProof(o.keys));
    return o.naive ? MeasureNaive(games, start, route, o) : MeasureRoom(games, start, route, o);
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    return plimbo::RunTool(plimbo::kTool, argc, argv, plimbo::ParseOptions, plimbo::Run);
}
