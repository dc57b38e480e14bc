// How the program ends early: the outcomes main catches. Below the game and its platforms,
// so a platform can end the program without knowing the game's state.
#pragma once

#include <string>

namespace plimbo {

// Thrown to end the program at once with an exit status: QuitGame (0), the end of a
// --frames run (0), the failure handler (1). Caught only by RunToTheEnd, for main.
struct ProgramEnd {
    int status = 0;
};

// A failure before the game's failure handler exists (no display, a missing sheet):
// RunToTheEnd reports `message` on stderr (and in a box where a display exists), and the
// program exits with status 1.
struct StartupError {
    std::string message;
};

} // namespace plimbo
