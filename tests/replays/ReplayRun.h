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
    int playerX = 0, playerY = 0;
    int camX = 0, camY = 0;
};

struct ReplayResult {
    int status = -1; // the program's exit status
    std::vector<ReplayEvent> events;
};

// The flip of the script's last line: where a replay may end.
std::int64_t LastScriptFlip(const std::string& scriptPath);

// plimbo --headless --game-dir PLIMBO_GAME_DIR --input script --frames frames --trace T
// [--level N], run without a shell; the trace goes to a temporary file that is removed again.
ReplayResult RunReplay(const std::string& scriptPath, std::int64_t frames,
                       std::optional<int> level);

} // namespace plimbo::test
