// The outcomes of a game's run as an exit status.
#include "game/sim/RunToTheEnd.h"

#include "game/sim/Plimbo.h"
#include "game/sim/ProgramOutcome.h"
#include "game/sim/Screen.h"
#include "base/Failure.h"

#include <iostream>
#include <string>

namespace plimbo {
namespace {

constexpr int kExitFailure = 1;

} // namespace

int RunToTheEnd(Game& g, const char* programName) {
    try {
        g.platform.OpenDisplay();
        InitScreen(g);
        RunGame(g);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const StartupError& e) {
        std::cerr << programName << ": " << e.message << std::endl;
        g.platform.ShowFailureBox(e.message, programName);
        return kExitFailure;
    } catch (const RuntimeFailure& f) {
        // Only InitScreen runs before the game's own failure handler.
        std::cerr << WithDetail(std::string(programName) + ": " + std::to_string(f.Number()) +
                                    ", " + f.Text(),
                                f.Detail())
                  << std::endl;
        return kExitFailure;
    }
    return kExitFailure; // RunGame never returns
}

} // namespace plimbo
