// The desktop's input through SDL itself: a virtual gamepad plugged in and pulled out while
// the game polls, taps, the window's close and the screen switch keys.
#include "game/platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

class TheSdlInput : public ::testing::Test {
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

TEST_F(TheSdlInput, GamepadPluggedInWhilePlayingIsReadAndPulledOutSafely) {
    SdlInput input;
    EXPECT_FALSE(input.Sample().Has(Key::Return));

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
    EXPECT_FALSE(input.Sample().Has(Key::Down));
    EXPECT_FALSE(input.Sample().Has(Key::Up));
    EXPECT_TRUE(input.Sample().Has(Key::Return));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    EXPECT_FALSE(input.Sample().Has(Key::Return));

    // In play: d-pad and stick walk, the south button jumps, Back is Esc.
    input.EnterContext(InputContext::Play);
    EXPECT_FALSE(input.Sample().Has(Key::Escape));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    EXPECT_TRUE(input.Sample().Has(Key::Left));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_FALSE(input.Sample().Has(Key::Left));
    EXPECT_TRUE(input.Sample().Has(Key::Right));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_TRUE(input.Sample().Has(Key::Up));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    EXPECT_TRUE(input.Sample().Has(Key::Escape));

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    EXPECT_FALSE(input.Sample().Has(Key::Escape));
    EXPECT_FALSE(input.Sample().Has(Key::Right));
}

TEST_F(TheSdlInput, TapShorterThanAPictureCountsInOneSample) {
    SdlInput input;
    PushKey(SDL_SCANCODE_RETURN); // pressed and let go between two samples
    EXPECT_TRUE(input.Sample().Has(Key::Return));
    EXPECT_FALSE(input.Sample().Has(Key::Return));
    // One sample holds every key of the picture: a tap of one key is not another's.
    PushKey(SDL_SCANCODE_LEFT);
    const KeySet both = input.Sample();
    EXPECT_TRUE(both.Has(Key::Left));
    EXPECT_FALSE(both.Has(Key::Right));
    // Read in the picture after the tap: the next pass or frame.
    PushKey(SDL_SCANCODE_DOWN);
    input.Pump();
    input.Presented();
    EXPECT_TRUE(input.Sample().Has(Key::Down));
}

TEST_F(TheSdlInput, LettersSpaceAndKeypadEnterAreTheGameKeys) {
    const struct {
        SDL_Scancode scancode;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_W, Key::Up},     {SDL_SCANCODE_SPACE, Key::Up},
        {SDL_SCANCODE_A, Key::Left},   {SDL_SCANCODE_D, Key::Right},
        {SDL_SCANCODE_S, Key::Down},   {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_UP, Key::Up},    {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_RETURN, Key::Return},
    };
    SdlInput input;
    for (const auto& c : cases) {
        PushKey(c.scancode);
        const KeySet sample = input.Sample();
        KeySet only;
        only.Add(c.key);
        EXPECT_EQ(sample, only) << SDL_GetScancodeName(c.scancode) << " gave " << sample.Text();
    }
    PushKey(SDL_SCANCODE_Q);
    EXPECT_TRUE(input.Sample().Empty());
}

TEST_F(TheSdlInput, TapNobodyReadsSoonIsForgotten) {
    SdlInput input;
    PushKey(SDL_SCANCODE_RETURN); // Return in play, where nobody reads it
    input.Pump();
    input.Presented();
    input.Presented();
    EXPECT_FALSE(input.Sample().Has(Key::Return)) << "it would choose in the next menu";
}

TEST_F(TheSdlInput, ScreenSwitchKeysAndWindowClose) {
    SdlInput input;
    PushKey(SDL_SCANCODE_F11);
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    input.Pump();
    EXPECT_TRUE(input.TakeScreenSwitch());
    EXPECT_TRUE(input.TakeScreenSwitch());
    EXPECT_FALSE(input.TakeScreenSwitch());
    EXPECT_FALSE(input.Sample().Has(Key::Return)) << "Alt+Return chose";
    EXPECT_FALSE(input.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Pump();
    EXPECT_TRUE(input.QuitRequested());
}

} // namespace
} // namespace plimbo
