// The browser's keyboard and gamepads as the game's six keys: key events from the page's
// window through emscripten's html5 callbacks, pads sampled through the Gamepad API at each
// poll and mapped as on the desktop.
#pragma once

#include "game/keys/KeyboardKeys.h"
#include "game/keys/PadKeys.h"
#include "game/sim/Platform.h"

#include <array>
#include <string_view>

namespace plimbo {

// Made by the web platform when the display opens, dropped when it closes; the game's thread
// (the browser's main thread) is its only user. Registers its listeners on construction and
// removes them on destruction, so a later game on the same page starts clean.
class WebInput final : public PadInput {
public:
    WebInput();
    ~WebInput() override;

    // The keyboard's keys as the desktop reads them (kKeyboardKeys), and the pads.
    bool KeyDown(Key key);

    // Called from the event callbacks: the physical key named by a KeyboardEvent's `code` went
    // down or up. Returns whether it is one of the game's (its default action is then
    // suppressed, so the arrows do not scroll the page). While a box of the page is open the
    // game's keys only let go, and their events are left to the box.
    bool KeyEvent(std::string_view code, bool down);
    // The page lost the focus: no key is held any more.
    void ReleaseAll();

private:
    PadState ReadPads() const override;

    std::array<bool, kKeyboardKeyCount> held_{}; // by index in kKeyboardKeys
};

} // namespace plimbo
