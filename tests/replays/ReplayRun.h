// Runs the real game headless on a key script and reads back the trace events a replay test
// needs: level starts, the won event, failures and the player's counters in every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimbo::test {

struct ReplayEvent {
    std::string ev; // "level", "frame", "won", "failure", ...
    std::int64_t flip = 0;
    int n = 0;     // level events: the level started
    int lives = 0; // frame events
    int health = 0, maxHealth = 0, coins = 0, fps = 0;
    int playerX = 0, playerY = 0;
    int camX = 0, camY = 0;
};

struct ReplayResult {
    int status = -1; // the program's exit status
    std::vector<ReplayEvent> events;
};

// The flip of the script's last line: where a replay may end.
std::int64_t LastScriptFlip(const std::string& scriptPath);

// plimbo --headless --game-dir gameDir --input script --frames frames --trace T [--level N],
// run without a shell; the trace goes to a temporary file that is removed again.
ReplayResult RunReplay(const std::string& gameDir, const std::string& scriptPath,
                       std::int64_t frames, std::optional<int> level);

// Runs `program` with `args` without a shell and returns its exit status (-1 when it could not
// be started or did not exit).
int RunProgram(const std::string& program, const std::vector<std::string>& args);

// Checks a run that starts a new game at level `first` and should finish every level up to
// `last` of a game of `levelCount` levels: each is started exactly once (a death, a pit or a
// poisoning would start it again), in order, with the player on the screen in its first
// frame; the lives never fall; the run ends in the start of level `last` + 1, or in the won
// game after the last level.
void ExpectLevelsFinished(const ReplayResult& run, int first, int last, int levelCount);

} // namespace plimbo::test
