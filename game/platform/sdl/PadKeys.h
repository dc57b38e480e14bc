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

// Where the player is, told apart by what the game polls: the menu reads Down and Return in
// every pass (Down before Up), a play frame reads Esc first and never Down or Return.
enum class PadContext { Menu, Play };

// Owned by the desktop platform; asked at every key poll.
class PadKeys {
public:
    // Whether the pads hold `key` now. The poll itself tells the context: in the menu the
    // south button is Return and not Up (so it chooses without moving the highlight), in play
    // it is Up (jump). A south button still held when the context changes (the choice that
    // started the game, the jump that ended it) counts only after it was let go.
    bool Holds(Key key, const PadState& pad);
    PadContext Context() const { return context_; }

private:
    void Enter(PadContext context, const PadState& pad);

    PadContext context_ = PadContext::Menu; // the game opens on its menu
    bool southHeldOver_ = false;
};

} // namespace plimbo
