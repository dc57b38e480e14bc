// The desktop's input through SDL itself: a virtual gamepad plugged in and pulled out while
// the game polls, taps, the window's close and the screen switch keys.
#include "game/platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    static void PushKey(SDL_Scancode s, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = s;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, GamepadPluggedInWhilePlayingIsReadAndPulledOutSafely) {
    SdlInput input;
    EXPECT_FALSE(input.KeyDown(Key::Return));

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    // In the menu: the south button chooses and does not move the highlight.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_FALSE(input.KeyDown(Key::Down));
    EXPECT_FALSE(input.KeyDown(Key::Up));
    EXPECT_TRUE(input.KeyDown(Key::Return));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    EXPECT_FALSE(input.KeyDown(Key::Return));

    // In play: d-pad and stick walk, the south button jumps, Back is Esc.
    input.EnterContext(InputContext::Play);
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    EXPECT_TRUE(input.KeyDown(Key::Left));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_FALSE(input.KeyDown(Key::Left));
    EXPECT_TRUE(input.KeyDown(Key::Right));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_TRUE(input.KeyDown(Key::Up));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    EXPECT_TRUE(input.KeyDown(Key::Escape));

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_FALSE(input.KeyDown(Key::Right));
}

TEST_F(SdlInputTest, TapShorterThanAPollCountsOnce) {
    SdlInput input;
    PushKey(SDL_SCANCODE_RETURN); // pressed and let go between two polls
    EXPECT_TRUE(input.KeyDown(Key::Return));
    EXPECT_FALSE(input.KeyDown(Key::Return));
    PushKey(SDL_SCANCODE_KP_ENTER);
    EXPECT_TRUE(input.KeyDown(Key::Return));
    PushKey(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(input.KeyDown(Key::Right)); // another key's tap
    EXPECT_TRUE(input.KeyDown(Key::Left));
    // Read in the picture after the tap: the next pass or frame.
    PushKey(SDL_SCANCODE_DOWN);
    input.Pump();
    input.Presented();
    EXPECT_TRUE(input.KeyDown(Key::Down));
}

TEST_F(SdlInputTest, TapNobodyReadsSoonIsForgotten) {
    SdlInput input;
    PushKey(SDL_SCANCODE_RETURN); // Return in play, where nobody reads it
    input.Pump();
    input.Presented();
    input.Presented();
    EXPECT_FALSE(input.KeyDown(Key::Return)) << "it would choose in the next menu";
}

TEST_F(SdlInputTest, ScreenSwitchKeysAndWindowClose) {
    SdlInput input;
    PushKey(SDL_SCANCODE_F11);
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    input.Pump();
    EXPECT_TRUE(input.TakeScreenSwitch());
    EXPECT_TRUE(input.TakeScreenSwitch());
    EXPECT_FALSE(input.TakeScreenSwitch());
    EXPECT_FALSE(input.KeyDown(Key::Return)) << "Alt+Return chose";
    EXPECT_FALSE(input.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Pump();
    EXPECT_TRUE(input.QuitRequested());
}

} // namespace
} // namespace plimbo
