// Mapping the gamepad onto the game's six keys.
#include "game/platform/sdl/PadKeys.h"

namespace plimbo {

void PadKeys::Enter(InputContext context, const PadState& pad) {
    if (context != context_) {
        context_ = context;
        southHeldOver_ = pad.south;
    }
}

bool PadKeys::Holds(Key key, const PadState& pad) {
    if (southHeldOver_ && !pad.south) {
        southHeldOver_ = false;
    }
    const bool south = pad.south && !southHeldOver_;
    switch (key) {
    case Key::Escape:
        return pad.back;
    case Key::Left:
        return pad.dpadLeft || pad.stickX < -kStickThreshold;
    case Key::Right:
        return pad.dpadRight || pad.stickX > kStickThreshold;
    case Key::Up:
        return pad.dpadUp || pad.stickY < -kStickThreshold ||
               (context_ == InputContext::Play && south);
    case Key::Down:
        return pad.dpadDown || pad.stickY > kStickThreshold;
    case Key::Return:
        return pad.start || (context_ == InputContext::Menu && south);
    }
    return false;
}

} // namespace plimbo
