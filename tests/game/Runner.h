// Runs the real `plimbo --headless` on a test's game folder with a key script and reads back
// its exit status, stderr and trace.
#pragma once

#include "tests/game/GameDir.h"
#include "tests/game/TraceReader.h"

#include <string>
#include <vector>

namespace plimbo::test {

struct RunResult {
    int status = -1;
    std::string err;
    std::vector<TraceEvent> trace;

    // Every event named `ev`, in order.
    std::vector<TraceEvent> All(const std::string& ev) const;
    std::vector<TraceEvent> Frames() const { return All("frame"); }
    // The frame event logged at `flip`; fails the test when there is none.
    TraceEvent FrameAt(long long flip) const;
    // The last frame event before the first event named `ev` logged after `afterFlip`.
    const TraceEvent* First(const std::string& ev, long long afterFlip = -1) const;
};

// Starts a new game at flip 0 ("0 Return", released at 1), then follows `script` (lines
// "F KEYS", F >= 2).
std::string NewGameThen(const std::string& script);

// Runs plimbo --headless --game-dir dir --input (script) --trace ... [--frames N] extra...
RunResult RunPlimbo(const GameDir& dir, const std::string& script, long long frames,
                    const std::vector<std::string>& extra = {});

} // namespace plimbo::test
