// The desktop's input: the keyboard and gamepads (hot-plugged) sampled into a key set, the
// window's close and the full-screen switch keys, all read from SDL's event pump.
#pragma once

#include "game/keys/KeySet.h"
#include "game/keys/PadKeys.h"

#include <array>
#include <cstdint>
#include <map>

struct _SDL_GameController;

namespace plimbo {

// The number of the game's keys (Key::Escape .. Key::Return).
inline constexpr int kKeyCount = static_cast<int>(Key::Return) + 1;

// Owned by the desktop platform, made after SDL's video is started; game thread only.
class SdlInput final : public PadInput {
public:
    // Opens the gamepads already plugged in.
    SdlInput();
    ~SdlInput() override;

    // Lets SDL read the window system and handles the events this layer reads itself: the
    // window's close, Alt+Return and F11, gamepads plugged in or pulled out.
    void Pump();
    // Pumps, then reads the keyboard and the pads into one set: the keys held now, and those
    // pressed and let go again since the last sample, in this picture or the one before (so
    // a tap shorter than a menu pass still counts, once). Return is left out while Alt is
    // held and after Alt+Return until it is let go, so switching the screen chooses nothing.
    // The platform samples once a picture.
    KeySet Sample();

    // Counts a picture made visible (the platform's Present).
    void Presented();

    // True from the window's close on.
    bool QuitRequested() const { return quit_; }
    // True while the window is away: from losing the keyboard (another window, Alt+Tab) or
    // being minimised until it has the keyboard again or is clicked.
    bool Away() const { return away_; }
    // True once for every Alt+Return or F11 pressed since the last call.
    bool TakeScreenSwitch();

private:
    PadState ReadPads() const override;

    std::map<int, _SDL_GameController*> pads_; // by joystick instance id
    bool quit_ = false;
    bool away_ = false;
    int screenSwitches_ = 0;
    bool returnHeldOver_ = false;
    std::int64_t presents_ = 0;
    std::array<std::int64_t, kKeyCount> tappedAt_{}; // presents_ at the last tap, or -1
};

} // namespace plimbo
