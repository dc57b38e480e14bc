// The gamepad as the game's keys: d-pad and left stick are the arrows, Start is Return, Back
// is Esc, and the south button jumps in play and chooses in the menu. Pure logic, so the
// mapping is checked without a pad.
#pragma once

#include "game/platform/Platform.h"

namespace plimbo {

// Left-stick travel (of 32767) that counts as an arrow held.
inline constexpr int kStickThreshold = 16000;

// What the pads hold at the moment of a poll, all pads together.
struct PadState {
    bool dpadLeft = false;
    bool dpadRight = false;
    bool dpadUp = false;
    bool dpadDown = false;
    bool south = false;
    bool start = false;
    bool back = false;
    int stickX = 0; // -32768 (left) .. 32767 (right)
    int stickY = 0; // -32768 (up) .. 32767 (down)
};

// Owned by the desktop platform; asked at every key poll.
class PadKeys {
public:
    // Whether the pads hold `key` now. In the menu the south button is Return and not Up (so
    // it chooses without moving the highlight), in play it is Up (jump).
    bool Holds(Key key, const PadState& pad);
    InputContext Context() const { return context_; }
    // The game entered its menu or play. A south button still held then (the choice that
    // started the game, the jump that ended it) counts only after it was let go.
    void Enter(InputContext context, const PadState& pad);

private:
    InputContext context_ = InputContext::Menu; // the game opens on its menu
    bool southHeldOver_ = false;
};

} // namespace plimbo
