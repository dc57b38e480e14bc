// Keyboard, gamepads and window events on SDL2.
#include "game/platform/sdl/SdlInput.h"

#include "game/keys/KeyboardKeys.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace plimbo {
namespace {

// Events are taken in batches of this many.
constexpr int kEventBatch = 32;
constexpr std::int64_t kNoTap = -1;
// A tap counts until the picture after the one it was made in: the next menu pass or play
// frame reads it, and a key the game does not read then (Return in play) is forgotten
// instead of acting later in another screen.
constexpr std::int64_t kTapLifetimePresents = 1;

// SDL's names of the pad buttons the game reads.
constexpr std::array<std::pair<PadButton, SDL_GameControllerButton>, 7> kSdlButtons{{
    {PadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {PadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::South, SDL_CONTROLLER_BUTTON_A},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
}};

// SDL numbers its scancodes by the keyboard page's USB HID usages.
SDL_Scancode ScancodeOf(const KeyboardKey& k) {
    return static_cast<SDL_Scancode>(k.hidUsage);
}

constexpr std::array<Key, kKeyCount> kAllKeys{Key::Escape, Key::Left, Key::Up,
                                              Key::Right,  Key::Down, Key::Return};

std::optional<Key> GameKeyOf(SDL_Scancode s) {
    for (const KeyboardKey& k : kKeyboardKeys) {
        if (ScancodeOf(k) == s) {
            return k.key;
        }
    }
    return std::nullopt;
}

bool IsReturn(SDL_Scancode s) {
    return GameKeyOf(s) == Key::Return;
}

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

// The stick value of larger travel wins when several pads are held.
int Stronger(int a, int b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

} // namespace

SdlInput::SdlInput() {
    tappedAt_.fill(kNoTap);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return; // the keyboard alone
    }
    // Pads plugged in before the start arrive as "added" events at the first pump.
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlInput::Pump() {
    SDL_PumpEvents();
    std::array<SDL_Event, kEventBatch> events;
    int count = 0;
    while ((count = SDL_PeepEvents(events.data(), kEventBatch, SDL_GETEVENT, SDL_FIRSTEVENT,
                                   SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& e = events[static_cast<std::size_t>(i)];
            switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    away_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    away_ = false;
                    break;
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                away_ = false;
                break;
            case SDL_KEYDOWN: {
                const SDL_Scancode s = e.key.keysym.scancode;
                if (e.key.repeat != 0) {
                    break;
                }
                if (s == SDL_SCANCODE_F11 || (IsReturn(s) && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                    ++screenSwitches_;
                    returnHeldOver_ = returnHeldOver_ || IsReturn(s);
                } else if (const std::optional<Key> k = GameKeyOf(s)) {
                    tappedAt_[Index(*k)] = presents_;
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    if (pads_.count(id) == 0) {
                        pads_[id] = pad;
                    } else {
                        SDL_GameControllerClose(pad); // already open: drop the extra reference
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                const auto found = pads_.find(e.cdevice.which);
                if (found != pads_.end()) {
                    SDL_GameControllerClose(found->second);
                    pads_.erase(found);
                }
                break;
            }
            default:
                break;
            }
        }
    }
}

void SdlInput::Presented() {
    ++presents_;
}

bool SdlInput::TakeScreenSwitch() {
    if (screenSwitches_ == 0) {
        return false;
    }
    --screenSwitches_;
    return true;
}

PadState SdlInput::ReadPads() const {
    PadState s;
    for (const auto& entry : pads_) {
        // A structured binding cannot be captured before clang 16; a plain name can.
        SDL_GameController* pad = entry.second;
        AddPadButtons(s, [pad](PadButton b) {
            for (const auto& [button, name] : kSdlButtons) {
                if (button == b) {
                    return SDL_GameControllerGetButton(pad, name) != 0;
                }
            }
            return false;
        });
        s.stickX = Stronger(s.stickX, SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        s.stickY = Stronger(s.stickY, SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    }
    return s;
}

KeySet SdlInput::Sample() {
    Pump();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode s) { return static_cast<int>(s) < count && keys[s] != 0; };
    KeySet held;
    for (const KeyboardKey& k : kKeyboardKeys) {
        if (down(ScancodeOf(k))) {
            held.Add(k.key);
        }
    }
    for (const Key key : kAllKeys) {
        const std::int64_t tappedAt = std::exchange(tappedAt_[Index(key)], kNoTap);
        if (tappedAt != kNoTap && presents_ - tappedAt <= kTapLifetimePresents) {
            held.Add(key);
        }
    }
    const bool alt = down(SDL_SCANCODE_LALT) || down(SDL_SCANCODE_RALT);
    if (returnHeldOver_ && !held.Has(Key::Return)) {
        returnHeldOver_ = false;
    }
    // The pads are asked for every key, so a south button let go is seen.
    const PadState pads = ReadPads();
    KeySet sample;
    for (const Key key : kAllKeys) {
        const bool keyboard = held.Has(key) && (key != Key::Return || (!alt && !returnHeldOver_));
        if (PadsHold(key, pads) || keyboard) {
            sample.Add(key);
        }
    }
    return sample;
}

} // namespace plimbo
