// The browser's keyboard and gamepads as the game's six keys: key events from the page's
// window through emscripten's html5 callbacks, pads sampled through the Gamepad API at each
// poll and mapped as on the desktop.
#pragma once

#include "game/platform/Platform.h"
#include "game/platform/sdl/PadKeys.h"

#include <array>
#include <string_view>

namespace plimbo {

// Made by the web platform when the display opens, dropped when it closes; the game's thread
// (the browser's main thread) is its only user. Registers its listeners on construction and
// removes them on destruction, so a later game on the same page starts clean.
class WebInput {
public:
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    bool KeyDown(Key key);
    void EnterContext(InputContext context);

    // Called from the event callbacks: the key named by a KeyboardEvent's `key` went down or up.
    // Returns whether the key is one of the game's (its default action is then suppressed, so
    // the arrows do not scroll the page).
    bool KeyEvent(std::string_view name, bool down);
    // The page lost the focus: no key is held any more.
    void ReleaseAll();

private:
    PadState ReadPads() const;

    std::array<bool, 6> held_{};
    PadKeys padKeys_;
};

// The game's key for a KeyboardEvent `key` value ("ArrowLeft", "Enter", "Escape", ...), or
// false when it is none of them.
bool KeyOfEventName(std::string_view name, Key& key);

} // namespace plimbo
