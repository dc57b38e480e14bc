// One game from the display's opening to the program's end, for the main of every program
// that plays it (the native runner, the page): what ended it, as the program's exit status.
#pragma once

#include "game/sim/Game.h"

namespace plimbo {

// Opens the display, sets the screen up and runs the game until it ends. Returns the status
// of a ProgramEnd (QuitGame, the end of a --frames run, the failure handler), or 1 after a
// failure before the game's own handler: a StartupError told on stderr and in the platform's
// failure box (a platform without one shows nothing), a RuntimeFailure on stderr. Each line on
// stderr starts with `programName` and ": ".
int RunToTheEnd(Game& g, const char* programName);

} // namespace plimbo
