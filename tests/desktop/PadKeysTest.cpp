// The gamepad as the game's keys, polled the way the menu and a play frame poll them.
#include "game/keys/PadKeys.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

// What one menu pass and one play frame read, in the game's order.
struct Polls {
    bool down, up, ret;
};
Polls MenuPass(PadKeys& k, const PadState& s) {
    k.Enter(InputContext::Menu, s);
    Polls p;
    p.down = k.Holds(Key::Down, s);
    p.up = k.Holds(Key::Up, s);
    k.Holds(Key::Left, s);
    k.Holds(Key::Right, s);
    p.ret = k.Holds(Key::Return, s);
    return p;
}
struct PlayPolls {
    bool esc, left, right, jump;
};
PlayPolls PlayFrame(PadKeys& k, const PadState& s) {
    k.Enter(InputContext::Play, s);
    PlayPolls p;
    p.esc = k.Holds(Key::Escape, s);
    p.left = k.Holds(Key::Left, s);
    p.right = k.Holds(Key::Right, s);
    p.jump = k.Holds(Key::Up, s);
    k.Holds(Key::Up, s); // the jump cut polls again
    return p;
}

TEST(PadKeys, DpadStickStartAndBackAreTheirKeys) {
    PadKeys k;
    PadState s;
    EXPECT_FALSE(k.Holds(Key::Left, s));
    s.dpadLeft = true;
    EXPECT_TRUE(k.Holds(Key::Left, s));
    s = {};
    s.stickX = kStickThreshold + 1;
    EXPECT_TRUE(k.Holds(Key::Right, s));
    s.stickX = kStickThreshold; // inside the dead zone
    EXPECT_FALSE(k.Holds(Key::Right, s));
    s = {};
    s.stickY = -32768;
    EXPECT_TRUE(k.Holds(Key::Up, s));
    s.stickY = 32767;
    EXPECT_TRUE(k.Holds(Key::Down, s));
    s = {};
    s.start = true;
    EXPECT_TRUE(k.Holds(Key::Return, s));
    s = {};
    s.back = true;
    EXPECT_TRUE(k.Holds(Key::Escape, s));
}

TEST(PadKeys, SouthChoosesInTheMenuWithoutMovingTheHighlight) {
    PadKeys k;
    PadState s;
    s.south = true;
    const Polls p = MenuPass(k, s);
    EXPECT_TRUE(p.ret);
    EXPECT_FALSE(p.up);
    EXPECT_FALSE(p.down);
}

TEST(PadKeys, SouthJumpsInPlayButNotWithTheChoiceStillHeld) {
    PadKeys k;
    PadState s;
    s.south = true;
    ASSERT_TRUE(MenuPass(k, s).ret); // "New Game" chosen with the south button...
    PlayPolls f = PlayFrame(k, s);   // ...still held in the first frames: no jump
    EXPECT_FALSE(f.jump);
    EXPECT_EQ(k.Context(), InputContext::Play);
    s.south = false;
    PlayFrame(k, s);
    s.south = true;
    f = PlayFrame(k, s); // a new press jumps
    EXPECT_TRUE(f.jump);
    EXPECT_FALSE(f.esc);
}

TEST(PadKeys, JumpHeldIntoTheMenuChoosesNothingUntilLetGo) {
    PadKeys k;
    PadState s;
    MenuPass(k, s);
    PlayFrame(k, s);
    s.south = true;
    ASSERT_TRUE(PlayFrame(k, s).jump);
    // Game over: the menu opens with the button held.
    Polls p = MenuPass(k, s);
    EXPECT_FALSE(p.ret);
    EXPECT_FALSE(p.up);
    s.south = false;
    MenuPass(k, s);
    s.south = true;
    p = MenuPass(k, s);
    EXPECT_TRUE(p.ret);
}

TEST(PadKeys, BackLeavesPlayAndDpadWorksBesideSouth) {
    PadKeys k;
    PadState s;
    MenuPass(k, s);
    s.back = true;
    EXPECT_TRUE(PlayFrame(k, s).esc);
    s = {};
    s.dpadUp = true;
    EXPECT_TRUE(MenuPass(k, s).up); // the d-pad moves the highlight as the arrow does
}

} // namespace
} // namespace plimbo
