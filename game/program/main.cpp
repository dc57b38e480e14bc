// The program `plimbo`: reads the options, makes the platform and runs the game.
#include "game/options/CommandLine.h"
#include "game/sim/Game.h"
#include "game/sim/RunToTheEnd.h"
#include "game/platform/headless/HeadlessPlatform.h"
#include "base/Failure.h"
#include "level/Grid.h"
#include "level/LevelFile.h"

#ifdef PLIMBO_HAVE_DESKTOP
#include "game/platform/sdl/DesktopOptions.h"
#include "game/platform/sdl/SdlPlatform.h"
#endif

#include <exception>
#include <iostream>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitLostOutput = 1;
constexpr const char* kProgramName = "plimbo";

// Why --start cannot be used on the --play file, or "" when it can. A file that cannot be
// read is left to fail as a level of the game does.
std::string StartCellProblem(const plimbo::CommandLine& cl) {
    if (!cl.start) {
        return "";
    }
    const plimbo::GridCell c = *cl.start;
    if (c.col == 0 || c.row == 0) {
        return "--start " + std::to_string(c.col) + "," + std::to_string(c.row) +
               ": the game keeps no checkpoint in column 0 or row 0; give 1 or more";
    }
    plimbo::Grid grid;
    try {
        plimbo::ReadLevel(cl.playPath, grid);
    } catch (const plimbo::RuntimeFailure&) {
        return "";
    }
    if (!grid.Contains(c.col, c.row)) {
        return "--start " + std::to_string(c.col) + "," + std::to_string(c.row) +
               " lies outside the level (columns 0 to " + std::to_string(grid.GridSize(0).Value()) +
               ", rows 0 to " + std::to_string(grid.GridSize(1).Value()) + ")";
    }
    return "";
}

int Run(plimbo::Platform& platform, const plimbo::CommandLine& cl,
        const plimbo::HeadlessPlatform* headless) {
    plimbo::Game g(platform);
    if (cl.level) {
        g.firstLevel = *cl.level;
    }
    g.playFile = cl.playPath;
    if (cl.start) {
        g.startCol = cl.start->col;
        g.startRow = cl.start->row;
    }
    const plimbo::TraceFlush flush =
        cl.headless ? plimbo::TraceFlush::InPieces : plimbo::TraceFlush::EveryEvent;
    if (!cl.tracePath.empty() && !g.trace.Open(cl.tracePath, flush)) {
        std::cerr << kProgramName << ": cannot write the trace " << cl.tracePath << ": "
                  << g.trace.Problem() << std::endl;
        return kExitUsage;
    }
    int status = plimbo::RunToTheEnd(g, kProgramName);
    g.trace.Flush();
    // Output asked for and lost makes the run a failure, however the game itself ended.
    std::vector<std::string> lost = headless ? headless->LostShots() : std::vector<std::string>{};
    if (!g.trace.Written()) {
        lost.push_back("cannot write the trace " + cl.tracePath + ": " + g.trace.Problem());
    }
    for (const std::string& line : lost) {
        std::cerr << kProgramName << ": " << line << std::endl;
    }
    if (!lost.empty() && status == 0) {
        status = kExitLostOutput;
    }
    return status;
}

int Main(int argc, char** argv) {
    // The desktop's own options first; the rest are the game's.
    const std::vector<std::string> all(argv + 1, argv + argc);
    std::vector<std::string> args;
#ifdef PLIMBO_HAVE_DESKTOP
    plimbo::DesktopOptions desktop;
    const std::string_view desktopHelp = plimbo::kDesktopOptionsHelp;
    const std::string_view desktopKeys = plimbo::kDesktopKeysHelp;
#else
    const std::string_view desktopHelp;
    const std::string_view desktopKeys;
#endif
    plimbo::CommandLine cl;
    try {
        for (std::size_t i = 0; i < all.size(); ++i) {
#ifdef PLIMBO_HAVE_DESKTOP
            if (plimbo::ReadDesktopOption(all, i, desktop)) {
                continue;
            }
#endif
            args.push_back(all[i]);
        }
        cl = plimbo::ParseCommandLine(args);
#ifdef PLIMBO_HAVE_DESKTOP
        if (cl.headless && !desktop.desktopOnly.empty()) {
            throw plimbo::UsageError(desktop.desktopOnly.front() + " works only without --headless");
        }
#endif
    } catch (const plimbo::UsageError& e) {
        std::cerr << kProgramName << ": " << e.what() << "\nTry 'plimbo --help'." << std::endl;
        return kExitUsage;
    }
    if (cl.help) {
        std::cout << plimbo::UsageText(desktopHelp, desktopKeys);
        return 0;
    }
    if (cl.version) {
        std::cout << kProgramName << " " << PLIMBO_VERSION << "\n";
        return 0;
    }

    if (const std::string problem = StartCellProblem(cl); !problem.empty()) {
        std::cerr << kProgramName << ": " << problem << std::endl;
        return kExitUsage;
    }

    std::unique_ptr<plimbo::Platform> platform;
    plimbo::HeadlessPlatform* headless = nullptr;
    if (cl.headless) {
        plimbo::HeadlessOptions options;
        options.gameDir = cl.gameDir;
        options.lastFlip = cl.frames;
        options.shots = cl.shots;
        if (const std::string problem = plimbo::HeadlessPlatform::ShotProblem(options);
            !problem.empty()) {
            std::cerr << kProgramName << ": " << problem << std::endl;
            return kExitUsage;
        }
        if (!cl.inputPath.empty()) {
            try {
                options.keys = plimbo::KeyScript::Load(cl.inputPath);
            } catch (const plimbo::KeyScriptError& e) {
                std::cerr << kProgramName << ": " << e.what() << std::endl;
                return kExitUsage;
            }
        }
        auto made = std::make_unique<plimbo::HeadlessPlatform>(std::move(options));
        headless = made.get();
        platform = std::move(made);
    } else {
#ifdef PLIMBO_HAVE_DESKTOP
        try {
            desktop.gameFolder = cl.gameDir;
            if (!cl.inputPath.empty()) {
                desktop.script = plimbo::KeyScript::Load(cl.inputPath);
            }
            platform = plimbo::MakeDesktopPlatform(desktop);
        } catch (const plimbo::KeyScriptError& e) {
            std::cerr << kProgramName << ": " << e.what() << std::endl;
            return kExitUsage;
        } catch (const plimbo::UsageError& e) {
            std::cerr << kProgramName << ": " << e.what() << std::endl;
            return kExitUsage;
        } catch (const plimbo::StartupError& e) {
            std::cerr << kProgramName << ": " << e.message << std::endl;
            return kExitFailure;
        }
#else
        std::cerr << kProgramName << ": this build has no desktop platform; use --headless"
                  << std::endl;
        return kExitUsage;
#endif
    }
    return Run(*platform, cl, headless);
}

} // namespace

// Memory exhaustion or a library failure outside the game's own handler (reading the options,
// the key script, the start-up) ends with a message and status 1, never with std::terminate.
int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << kProgramName << ": " << static_cast<int>(plimbo::FailureCode::OutOfMemory)
                  << ", " << plimbo::FailureText(plimbo::FailureCode::OutOfMemory) << std::endl;
    } catch (const std::exception& e) {
        std::cerr << kProgramName << ": " << static_cast<int>(plimbo::FailureCode::InternalError)
                  << ", " << plimbo::FailureText(plimbo::FailureCode::InternalError) << " ("
                  << e.what() << ")" << std::endl;
    }
    return kExitFailure;
}
