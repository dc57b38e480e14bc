// Whole-factor scaling, centring and the window's factor.
#include "game/platform/sdl/PictureFit.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

struct FitCase {
    int outW, outH;
    FitRect expected;
};

TEST(PictureFit, LargestWholeFactorCentredOnBlack) {
    const FitCase cases[] = {
        {640, 480, {0, 0, 640, 480}},         // exact
        {1920, 1080, {320, 60, 1280, 960}},   // 2x: 1080 / 480 = 2.25
        {1280, 1024, {0, 32, 1280, 960}},     // 2x, bars above and below
        {2560, 1440, {320, 0, 1920, 1440}},   // 3x, bars left and right
        {3840, 2160, {640, 120, 2560, 1920}}, // 4x: the height decides
        {1279, 959, {319, 239, 640, 480}},    // just short of 2x
        {800, 600, {80, 60, 640, 480}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        EXPECT_EQ(FitPicture(640, 480, c.outW, c.outH), c.expected);
    }
}

TEST(PictureFit, SmallerOutputShrinksKeepingShape) {
    EXPECT_EQ(FitPicture(640, 480, 320, 480), (FitRect{0, 120, 320, 240}));
    EXPECT_EQ(FitPicture(640, 480, 640, 240), (FitRect{160, 0, 320, 240}));
    EXPECT_EQ(FitPicture(640, 480, 0, 480), FitRect{});
}

TEST(PictureFit, WindowFactorFitsTheDesktopArea) {
    EXPECT_EQ(WindowScale(640, 480, 1920, 1080 - 64), 2);
    EXPECT_EQ(WindowScale(640, 480, 2560, 1440 - 64), 2); // 1376 rows: 3x needs 1440
    EXPECT_EQ(WindowScale(640, 480, 3840, 2160 - 64), 4);
    EXPECT_EQ(WindowScale(640, 480, 800, 500), 1);
    EXPECT_EQ(WindowScale(640, 480, 300, 200), 1); // never below 1
}

} // namespace
} // namespace plimbo
