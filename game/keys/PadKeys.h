// The gamepad as the game's keys: d-pad and left stick are the arrows, Start is Return, Back
// is Esc, and the south button jumps in play and chooses in the menu. Pure logic, so the
// mapping is checked without a pad.
#pragma once

#include "game/sim/Platform.h"

#include <functional>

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

// A pad's buttons in the standard layout, by place, in the order of the Gamepad API's standard
// mapping (so each is that mapping's button index).
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Guide,
};

// Adds one pad's buttons of those the game reads to `all`, which holds a button while any pad
// holds it. `held` says whether this pad holds a button. The stick is left to the caller.
void AddPadButtons(PadState& all, const std::function<bool(PadButton)>& held);

// Owned by a live platform's input (PadInput); asked at every key poll.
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

// The pads' part of a live platform's input (the desktop's, the browser's): the pads read as
// the game's keys in the context the game is in. The derived input reads its pads. Never
// copied: the inputs hand themselves to the window system's callbacks.
class PadInput {
public:
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;

    // The game entered its menu or play: tells the gamepad what its jump button means.
    void EnterContext(InputContext context) { padKeys_.Enter(context, ReadPads()); }

protected:
    PadInput() = default;
    virtual ~PadInput() = default;

    // What all the pads hold now.
    virtual PadState ReadPads() const = 0;
    // Whether `pads`, read by ReadPads, hold `key`.
    bool PadsHold(Key key, const PadState& pads) { return padKeys_.Holds(key, pads); }

private:
    PadKeys padKeys_;
};

} // namespace plimbo
