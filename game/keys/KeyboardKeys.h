// The keyboard's keys that are the game's keys on the platforms a player plays on (the desktop
// and the browser read the same ones): the arrows or W, A, S, D (and Space to jump), Return or
// the keypad's Enter, Esc.
#pragma once

#include "game/sim/Platform.h"

#include <array>
#include <string_view>

namespace plimbo {

// A physical key by its place on the keyboard, whatever the layout: its USB HID usage on the
// keyboard page (the number an SDL scancode is) and the name a browser's KeyboardEvent.code
// gives that place.
struct KeyboardKey {
    Key key; // the game's key it is
    int hidUsage;
    std::string_view code;
};

inline constexpr std::size_t kKeyboardKeyCount = 12;

// The arrows, and beside them the letters and Space many players reach for first.
inline constexpr std::array<KeyboardKey, kKeyboardKeyCount> kKeyboardKeys{
    {{Key::Escape, 0x29, "Escape"},
     {Key::Left, 0x50, "ArrowLeft"},
     {Key::Left, 0x04, "KeyA"},
     {Key::Up, 0x52, "ArrowUp"},
     {Key::Up, 0x1A, "KeyW"},
     {Key::Up, 0x2C, "Space"},
     {Key::Right, 0x4F, "ArrowRight"},
     {Key::Right, 0x07, "KeyD"},
     {Key::Down, 0x51, "ArrowDown"},
     {Key::Down, 0x16, "KeyS"},
     {Key::Return, 0x28, "Enter"},
     {Key::Return, 0x58, "NumpadEnter"}}};

} // namespace plimbo
