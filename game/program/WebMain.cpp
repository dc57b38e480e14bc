// The game on the page: started by page.js with the module's own options, runs until "End",
// the failure box, or the page asking for a new level; then main returns and the page shows
// its ended view (or starts the level it was given).
//   --game-dir DIR   sheets and levels (the module's files)
//   --font FILE      the shipped font
//   --play FILE      the one level file a new game plays, as the desktop's --play
//   --level N        a new game starts at once at the folder's level N (the page's level list)
//   --input FILE     a key script to replay instead of the live keys (tests)
//   --trace FILE     the game's trace, as the native runner writes it (tests)
#include "game/sim/Game.h"
#include "game/sim/RunToTheEnd.h"
#include "game/platform/web/WebPlatform.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr int kExitUsage = 2;
constexpr const char* kProgramName = "plimbo";
constexpr int kLastLevel = 32767; // a level number is 16-bit

// The options as name -> value; every option takes one value.
bool ReadOptions(int argc, char** argv, std::map<std::string, std::string>& out) {
    static const char* const kKnown[] = {"--game-dir", "--font", "--play", "--level",
                                         "--input", "--trace"};
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        bool known = false;
        for (const char* k : kKnown) {
            known = known || name == k;
        }
        if (!known || i + 1 >= argc) {
            std::cerr << kProgramName << ": bad option " << name << std::endl;
            return false;
        }
        out[name] = argv[i + 1];
    }
    return true;
}

int Run(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (!ReadOptions(argc, argv, options)) {
        return kExitUsage;
    }
    plimbo::WebOptions web;
    web.gameFolder = options["--game-dir"];
    web.fontPath = options["--font"];
    try {
        if (!options["--input"].empty()) {
            web.keys = plimbo::KeyScript::Load(options["--input"]);
        }
    } catch (const std::exception& e) {
        std::cerr << kProgramName << ": " << e.what() << std::endl;
        return kExitUsage;
    }

    plimbo::WebPlatform platform(std::move(web));
    plimbo::Game g(platform);
    g.playFile = options["--play"];
    if (!options["--level"].empty()) {
        const int level = std::atoi(options["--level"].c_str());
        if (level < 1 || level > kLastLevel) {
            std::cerr << kProgramName << ": bad level " << options["--level"] << std::endl;
            return kExitUsage;
        }
        g.firstLevel = plimbo::Int16(static_cast<std::int16_t>(level));
        g.playAtOnce = true;
    }
    if (g.playFile.empty()) {
        platform.FollowProgress(&g.world);
    }
    if (!options["--trace"].empty() && !g.trace.Open(options["--trace"])) {
        std::cerr << kProgramName << ": cannot write the trace " << options["--trace"] << ": "
                  << g.trace.Problem() << std::endl;
        return kExitUsage;
    }
    return plimbo::RunToTheEnd(g, kProgramName);
}

} // namespace

// The status goes through exit(): a main that returns after the browser had its turns
// (Asyncify) would hand the page 0 whatever it returned.
int main(int argc, char** argv) {
    std::exit(Run(argc, argv));
}
