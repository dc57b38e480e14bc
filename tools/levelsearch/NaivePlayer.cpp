// The naive player: Right always, Up from a wall stop until the jump has landed.
#include "tools/levelsearch/NaivePlayer.h"

#include "game/Plimbo.h"
#include "level/Failure.h"

namespace plimbo {
namespace {

// How far past the place of a failure the proof takes over again.
constexpr int kHelpPastPx = 64;
// Frames the naive player may take for the whole level, helped or not.
constexpr std::int64_t kMostFrames = 40000;

} // namespace

NaiveOutcome PlayNaively(Game& g, SearchPlatform& platform, const std::vector<RouteState>& proof,
                         std::int64_t stallFrames) {
    NaiveOutcome out;
    const RouteState levelStart{g.world, g.flips, g.levelStarts};
    std::size_t helpedTo = 0;
    // Helps the player past `x`; false when the proof has no such state left (it finishes
    // from its last one, so the level counts as done).
    auto helpPast = [&](int x) {
        for (std::size_t i = helpedTo; i < proof.size(); ++i) {
            const World& w = proof[i].world;
            if (w.PlayerX.Value() >= x + kHelpPastPx && w.OnGround.IsTrue()) {
                g.world = w;
                g.flips = proof[i].flips;
                g.levelStarts = proof[i].starts;
                helpedTo = i;
                return true;
            }
        }
        return false;
    };
    bool jumping = false;
    int lastX = g.world.PlayerX.Value();
    int furthestX = lastX;
    std::int64_t lastGain = 0;
    for (; out.frames < kMostFrames; ++out.frames) {
        const FrameStep step =
            PlayJudged(g, platform, kKeyRight | (jumping ? kKeyUp : 0U), levelStart);
        if (step == FrameStep::Finished) {
            return out;
        }
        const int x = g.world.PlayerX.Value();
        bool helped = false;
        if (step == FrameStep::Lost) {
            ++out.deaths;
            if (!helpPast(lastX)) {
                return out;
            }
            helped = true;
        } else if (x > furthestX) {
            furthestX = x;
            lastGain = out.frames;
        } else if (out.frames - lastGain > stallFrames) {
            ++out.stuck;
            if (!helpPast(furthestX)) {
                return out;
            }
            helped = true;
        }
        if (helped) {
            jumping = false;
            furthestX = g.world.PlayerX.Value();
            lastGain = out.frames;
        } else if (jumping) {
            jumping = !g.world.OnGround.IsTrue() || g.world.JumpLeft != 0;
        } else {
            jumping = x == lastX && g.world.OnGround.IsTrue(); // stopped by a wall
        }
        lastX = g.world.PlayerX.Value();
    }
    return out;
}

} // namespace plimbo
