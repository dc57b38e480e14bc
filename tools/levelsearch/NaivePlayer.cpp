// The naive player: Right always, Up from a wall stop until the jump has landed.
#include "tools/levelsearch/NaivePlayer.h"

#include "prove/search/SearchPlatform.h"

namespace plimbo {
namespace {

// How far past the place of a failure the proof takes over again.
constexpr int kHelpPastPx = 64;
// Frames the naive player may take for the whole level, helped or not.
constexpr std::int64_t kMostFrames = 40000;

} // namespace

NaiveOutcome PlayNaively(SearchGames& games, const PlayState& start,
                         const std::vector<PlayState>& proof, std::int64_t stallFrames) {
    NaiveOutcome out;
    PlayState state = start;
    std::size_t helpedTo = 0;
    // Helps the player past `x`; false when the proof has no such state left (it finishes
    // from its last one, so the level counts as done).
    auto helpPast = [&](int x) {
        for (std::size_t i = helpedTo; i < proof.size(); ++i) {
            const World& w = proof[i].world;
            if (w.PlayerX.Value() >= x + kHelpPastPx && w.OnGround.IsTrue()) {
                state = proof[i];
                helpedTo = i;
                return true;
            }
        }
        return false;
    };
    bool jumping = false;
    int lastX = state.world.PlayerX.Value();
    int furthestX = lastX;
    std::int64_t lastGain = 0;
    for (; out.frames < kMostFrames; ++out.frames) {
        const int beforeX = state.world.PlayerX.Value();
        const StepEnd step = games.Step(state, kKeyRight | (jumping ? kKeyUp : 0U));
        if (step == StepEnd::Finished) {
            return out;
        }
        const int x = state.world.PlayerX.Value();
        bool helped = false;
        if (step == StepEnd::Lost) {
            ++out.deaths;
            if (!helpPast(beforeX)) {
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
            furthestX = state.world.PlayerX.Value();
            lastGain = out.frames;
        } else if (jumping) {
            jumping = !state.world.OnGround.IsTrue() || state.world.JumpLeft != 0;
        } else {
            jumping = x == lastX && state.world.OnGround.IsTrue(); // stopped by a wall
        }
        lastX = state.world.PlayerX.Value();
    }
    return out;
}

} // namespace plimbo
