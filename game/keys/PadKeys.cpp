// Mapping the gamepad onto the game's six keys.
#include "game/keys/PadKeys.h"

#include <array>
#include <utility>

namespace plimbo {
namespace {

// The buttons the game reads, and where a poll keeps them.
constexpr std::array<std::pair<PadButton, bool PadState::*>, 7> kReadButtons{{
    {PadButton::DpadLeft, &PadState::dpadLeft},
    {PadButton::DpadRight, &PadState::dpadRight},
    {PadButton::DpadUp, &PadState::dpadUp},
    {PadButton::DpadDown, &PadState::dpadDown},
    {PadButton::South, &PadState::south},
    {PadButton::Start, &PadState::start},
    {PadButton::Back, &PadState::back},
}};

} // namespace

void AddPadButtons(PadState& all, const std::function<bool(PadButton)>& held) {
    for (const auto& [button, field] : kReadButtons) {
        all.*field = all.*field || held(button);
    }
}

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
