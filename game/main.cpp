// The program `plimbo`: reads the options, makes the platform and runs the game.
#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/Plimbo.h"
#include "game/VbScreen.h"
#include "game/platform/HeadlessPlatform.h"
#include "level/Failure.h"
#include "level/Grid.h"
#include "level/LevelFile.h"

#ifdef PLIMBO_HAVE_DESKTOP
#include "game/platform/sdl/DesktopOptions.h"
#include "game/platform/sdl/SdlPlatform.h"
#endif

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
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

int Run(plimbo::Platform& platform, const plimbo::CommandLine& cl) {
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
        std::cerr << kProgramName << ": cannot write the trace " << cl.tracePath << std::endl;
        return kExitUsage;
    }
    try {
        platform.OpenDisplay();
        plimbo::InitScreen(g);
        plimbo::RunGame(g);
    } catch (const plimbo::ProgramEnd& end) {
        return end.status;
    } catch (const plimbo::StartupError& e) {
        std::cerr << kProgramName << ": " << e.message << std::endl;
        if (!cl.headless) {
            platform.ShowFailureBox(e.message, kProgramName);
        }
        return kExitFailure;
    } catch (const plimbo::RuntimeFailure& f) {
        // Only InitScreen runs before the game's own failure handler.
        std::cerr << kProgramName << ": " << f.Number() << ", " << f.Text() << std::endl;
        return kExitFailure;
    }
    return kExitFailure; // RunGame never returns
}

} // namespace

int main(int argc, char** argv) {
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
    if (cl.headless) {
        plimbo::HeadlessOptions options;
        options.gameDir = cl.gameDir;
        options.lastFlip = cl.frames;
        options.shots = cl.shots;
        if (!cl.inputPath.empty()) {
            try {
                options.keys = plimbo::KeyScript::Load(cl.inputPath);
            } catch (const plimbo::KeyScriptError& e) {
                std::cerr << kProgramName << ": " << e.what() << std::endl;
                return kExitUsage;
            }
        }
        platform = std::make_unique<plimbo::HeadlessPlatform>(std::move(options));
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
    return Run(*platform, cl);
}
