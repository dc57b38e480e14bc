// The desktop's own command-line options, read by main and handed to MakeDesktopPlatform.
#pragma once

#include "game/keys/KeyScript.h"
#include "game/platform/sdl/PresentPath.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// "--window": start in a window instead of full screen.
inline constexpr std::string_view kWindowOption = "--window";

// Volumes in percent of the mixer's full level. The song's default keeps its loudest peak at or
// below -1 dBFS with either General MIDI soundfont Debian ships.
inline constexpr int kMaxVolume = 100;
inline constexpr int kDefaultMusicVolume = 50;
inline constexpr int kDefaultEffectsVolume = 100;

// The lines `plimbo --help` shows for the options above.
inline constexpr std::string_view kDesktopOptionsHelp =
    "  --window         play in a window (640 x 480 times the largest whole factor that\n"
    "                   fits the desktop) instead of full screen; Alt+Return or F11\n"
    "                   switches between the two while the game runs\n"
    "  --present gl|surface  how pictures reach the window: through the GL renderer\n"
    "                   (vsync), or the window surface scaled by the CPU; by default the\n"
    "                   surface when GL draws in software, else GL (the choice is logged)\n"
    "  --record FILE    write the keys of the run to FILE as a key script (see --input)\n"
    "  --no-pause       play on while the window is away (see Keys below)\n"
    "  --music-volume N    the song's volume, 0 to 100 (default 50)\n"
    "  --effects-volume N  the sound effects' volume, 0 to 100 (default 100)\n";

// The keys, as `plimbo --help` lists them.
inline constexpr std::string_view kDesktopKeysHelp =
    "Keys:\n"
    "  Left, Right, A, D   walk; in the menu, change Speed and switch Sound\n"
    "  Up, W, Space        jump (hold for a higher jump); in the menu, move up\n"
    "  Down, S             in the menu, move down\n"
    "  Return, keypad Enter  choose in the menu\n"
    "  Esc                 back to the menu\n"
    "  Alt+Return, F11     full screen or window\n"
    "  A gamepad works too: d-pad or left stick, south button to jump and choose,\n"
    "  Start for Return, Back for Esc. Play pauses while the window is away\n"
    "  (another window has the keyboard, or it is minimised) and goes on when it is back.\n"
    "\n";

struct DesktopOptions {
    // Start in a window instead of full screen.
    bool windowed = false;
    // Where levels, sheets and sounds are read from; empty means the program's folder.
    std::string gameFolder;
    // Where the run's keys are written; empty for no recording.
    std::string recordPath;
    // Whether play stops while the window does not have the keyboard.
    bool pauseWhenAway = true;
    int musicVolume = kDefaultMusicVolume;
    int effectsVolume = kDefaultEffectsVolume;
    // --input in a window: the keys come from this script and the clock follows the pictures,
    // as in a headless run; of the real keys only Esc (which ends the program) counts.
    std::optional<KeyScript> script;
    PresentChoice present = PresentChoice::Auto;
    // The options given that change nothing in a headless run (all but --window).
    std::vector<std::string> desktopOnly;
};

// Takes the desktop option at args[i] (and its value: the next argument, or after "=") into
// `options`, leaving `i` at the last argument it used; false when args[i] is no desktop
// option. Throws UsageError for a missing or bad value.
bool ReadDesktopOption(const std::vector<std::string>& args, std::size_t& i,
                       DesktopOptions& options);

} // namespace plimbo
