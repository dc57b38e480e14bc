// levelroom: how much room a level leaves a person, measured on the real game in this process.
//
//   levelroom --game-dir DIR --level N --keys FILE [--most K] [--beam B] [--shard K/N]
//       the room of every jump of the level's proof FILE (a key script that plays level N
//       from a new game started at N): how many neighbouring start frames still finish;
//       --shard K/N measures only every Nth jump, from the Kth, for N processes side by side
//   levelroom --game-dir DIR --level N --keys FILE --naive
//       the places where a player who holds Right and jumps at every wall dies or gets
//       stuck, helped past each by the proof FILE
#include "game/Game.h"
#include "game/Plimbo.h"
#include "game/VbScreen.h"
#include "game/platform/KeyScript.h"
#include "game/text/BlankText.h"
#include "level/Failure.h"
#include "level/SheetLayout.h"
#include "tools/levelsearch/JumpRoom.h"
#include "tools/levelsearch/NaivePlayer.h"
#include "tools/levelsearch/NewGame.h"
#include "tools/levelsearch/SearchPlatform.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Play frames a proof may take before the measure gives up on replaying it.
constexpr int kMostRouteFrames = 20000;

struct Options {
    std::string gameDir;
    int level = 0;
    std::string keys;
    bool naive = false;
    RoomOptions room;
};

int ParseInt(const std::string& text, const std::string& option) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v > 0) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " needs a positive number, not \"" + text + "\"");
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    o.room.research.beamWidth = 30;
    o.room.research.perColumn = 4;
    o.room.research.maxFrames = 600;
    o.room.research.stallFrames = 600;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--game-dir") {
            o.gameDir = value();
        } else if (a == "--level") {
            o.level = ParseInt(value(), a);
        } else if (a == "--keys") {
            o.keys = value();
        } else if (a == "--naive") {
            o.naive = true;
        } else if (a == "--most") {
            o.room.most = ParseInt(value(), a);
        } else if (a == "--shard") {
            const std::string v = value();
            const std::size_t slash = v.find('/');
            if (slash == std::string::npos) {
                throw std::invalid_argument("--shard needs K/N");
            }
            o.room.shards = ParseInt(v.substr(slash + 1), a);
            o.room.shard = ParseInt(v.substr(0, slash), a) - 1;
            if (o.room.shard >= o.room.shards) {
                throw std::invalid_argument("--shard K/N needs K from 1 to N");
            }
        } else if (a == "--beam") {
            o.room.research.beamWidth = ParseInt(value(), a);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    if (o.gameDir.empty() || o.level == 0 || o.keys.empty()) {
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

// The keys of each play frame of the level as the script plays it, up to its finish.
std::vector<FrameKeys> RouteOf(Game& g, SearchPlatform& platform, const KeyScript& script) {
    const World start = g.world;
    const std::int64_t startFlips = g.flips;
    const std::uint64_t startStarts = g.levelStarts;
    std::vector<FrameKeys> route;
    for (int f = 0; f < kMostRouteFrames; ++f) {
        const FrameKeys step{g.flips + 1, KeysAt(script, g.flips + 1)};
        route.push_back(step);
        platform.HoldKeys(step.keys);
        try {
            if (PlayFrame(g) != FrameOutcome::Continue) {
                break;
            }
        } catch (const GameWon&) {
            break;
        }
        if (g.levelStarts != startStarts) {
            break; // the finish, or a restart the measure will report as a failing route
        }
    }
    g.world = start;
    g.flips = startFlips;
    g.levelStarts = startStarts;
    return route;
}

int MeasureRoom(Game& g, SearchPlatform& platform, const Options& o) {
    const KeyScript script = KeyScript::Load(o.keys);
    const std::vector<FrameKeys> route = RouteOf(g, platform, script);
    std::cout << "level " << o.level << ": " << route.size() << " frames (room counted up to "
              << o.room.most << " frames a side)" << std::endl;
    const std::vector<JumpRoom> jumps =
        MeasureJumpRoom(g, platform, route, o.room, [](const JumpRoom& j) {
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

int MeasureNaive(Game& g, SearchPlatform& platform, const Options& o) {
    const KeyScript script = KeyScript::Load(o.keys);
    const std::vector<FrameKeys> route = RouteOf(g, platform, script);
    const World start = g.world;
    const std::int64_t startFlips = g.flips;
    const std::uint64_t startStarts = g.levelStarts;
    const std::vector<RouteState> proof = ReplayRoute(g, platform, route);
    g.world = start;
    g.flips = startFlips;
    g.levelStarts = startStarts;
    const NaiveOutcome n = PlayNaively(g, platform, proof);
    std::cout << "level " << o.level << ": naive player dies " << n.deaths << " times and gets stuck "
              << n.stuck << " times (helped on past each place by the proof) in " << n.frames
              << " frames" << std::endl;
    return 0;
}

int Run(const Options& o) {
    SearchPlatform platform(o.gameDir, MakeBlankText);
    Game g(platform);
    platform.FollowFlips(&g.flips);
    g.firstLevel = o.level;
    InitScreen(g);
    StartNewGame(g, platform);
    return o.naive ? MeasureNaive(g, platform, o) : MeasureRoom(g, platform, o);
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    plimbo::Options options;
    try {
        options = plimbo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "levelroom: " << e.what() << std::endl;
        return plimbo::kExitUsage;
    }
    try {
        return plimbo::Run(options);
    } catch (const plimbo::KeyScriptError& e) {
        std::cerr << "levelroom: " << e.what() << std::endl;
    } catch (const plimbo::StartupError& e) {
        std::cerr << "levelroom: " << e.message << std::endl;
    } catch (const plimbo::RuntimeFailure& f) {
        std::cerr << "levelroom: failure " << f.Number() << ", " << f.Text() << std::endl;
    } catch (const plimbo::ProgramEnd&) {
        std::cerr << "levelroom: the game ended before play" << std::endl;
    }
    return plimbo::kExitFailed;
}
