// Keyboard events and Gamepad API samples behind the game's key polling.
#include "game/platform/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// clang-format off
// True while a box of the page is open: its keys are the box's, not the game's.
EM_JS(int, plimbo_page_holds_keys, (), {
    return Module.page.holdsKeys() ? 1 : 0;
});
// clang-format on

namespace plimbo {
namespace {

constexpr double kStickFullTravel = 32767.0;

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebInput*>(self)->KeyEvent(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN)
               ? EM_TRUE
               : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->ReleaseAll();
    return EM_FALSE;
}

} // namespace

WebInput::WebInput() {
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, OnBlur);
}

WebInput::~WebInput() {
    emscripten_set_keydown_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_TRUE, nullptr);
}

bool WebInput::KeyEvent(std::string_view code, bool down) {
    // A key let go in a box still lets go; one pressed there is left to the box.
    const bool boxOpen = plimbo_page_holds_keys() != 0;
    for (std::size_t i = 0; i < kKeyboardKeys.size(); ++i) {
        if (kKeyboardKeys[i].code == code) {
            if (boxOpen) {
                held_[i] = false;
                return false;
            }
            held_[i] = down;
            return true;
        }
    }
    return false;
}

void WebInput::ReleaseAll() {
    held_.fill(false);
}

PadState WebInput::ReadPads() const {
    PadState pad;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return pad;
    }
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g{};
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) {
            continue;
        }
        // The standard mapping's buttons stand at the index of their place.
        AddPadButtons(pad, [&g](PadButton b) {
            const int index = static_cast<int>(b);
            return index < g.numButtons && g.digitalButton[index] != 0;
        });
        if (g.numAxes >= 2) {
            const int x = static_cast<int>(g.axis[0] * kStickFullTravel);
            const int y = static_cast<int>(g.axis[1] * kStickFullTravel);
            // The stick of the pad pushed furthest counts.
            auto travel = [](long long a, long long b) { return a * a + b * b; };
            if (travel(x, y) > travel(pad.stickX, pad.stickY)) {
                pad.stickX = x;
                pad.stickY = y;
            }
        }
    }
    return pad;
}

bool WebInput::KeyDown(Key key) {
    for (std::size_t i = 0; i < kKeyboardKeys.size(); ++i) {
        if (held_[i] && kKeyboardKeys[i].key == key) {
            return true;
        }
    }
    return PadsHold(key, ReadPads());
}

} // namespace plimbo
