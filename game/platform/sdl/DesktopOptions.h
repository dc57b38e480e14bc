// The desktop's own command-line options, read by main and handed to MakeDesktopPlatform.
#pragma once

#include <string>
#include <string_view>

namespace plimbo {

// "--window": start in a window instead of full screen.
inline constexpr std::string_view kWindowOption = "--window";

// The lines `plimbo --help` shows for the options above.
inline constexpr std::string_view kDesktopOptionsHelp =
    "  --window         play in a window (640 x 480 times the largest whole factor that\n"
    "                   fits the desktop) instead of full screen; Alt+Return or F11\n"
    "                   switches between the two while the game runs\n";

struct DesktopOptions {
    // Start in a window instead of full screen.
    bool windowed = false;
    // Where levels, sheets and sounds are read from; empty means the program's folder.
    std::string gameFolder;
};

// Takes `arg` into `options` when it is a desktop option; false for any other argument.
bool ReadDesktopOption(std::string_view arg, DesktopOptions& options);

} // namespace plimbo
