// Replaying a proof's keys through the headless platform.
#include "prove/check/ReplayCheck.h"

#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/platform/headless/HeadlessPlatform.h"
#include "base/Failure.h"

namespace plimbo {

bool ReplayFinishes(const ProofRequest& level, const std::string& keys, std::int64_t lastFlip) {
    HeadlessOptions options;
    options.gameDir = level.gameFolder;
    options.keys = KeyScript::Parse(keys, "the proof's keys");
    options.lastFlip = lastFlip;
    HeadlessPlatform platform(std::move(options));
    Game g(platform);
    g.playFile = level.levelFile;
    g.startCol = level.startCol;
    g.startRow = level.startRow;
    try {
        platform.OpenDisplay();
        InitScreen(g);
        StartRun(g);
        MenuThenPlay(g);
        while (PlayFrame(g) == FrameOutcome::Continue) {
        }
    } catch (const GameWon&) {
        return true;
    } catch (const ProgramEnd&) {
    } catch (const RuntimeFailure&) {
    }
    return false;
}

std::function<bool(const std::string&, std::int64_t)> HeadlessCheck(const ProofRequest& level) {
    return [level](const std::string& keys, std::int64_t lastFlip) {
        return ReplayFinishes(level, keys, lastFlip);
    };
}

} // namespace plimbo
