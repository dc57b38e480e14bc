// Checked 16- and 32-bit arithmetic, rounding and floor.
#include "base/Int16.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

void ExpectOverflow(const std::function<void()>& f) {
    try {
        f();
        FAIL() << "no overflow";
    } catch (const RuntimeFailure& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Text(), "Overflow");
    }
}

TEST(Int16, ArithmeticInsideTheRangeIsExact) {
    EXPECT_EQ((Int16(32000) + Int16(767)).Value(), 32767);
    EXPECT_EQ((Int16(-32000) - Int16(768)).Value(), -32768);
    EXPECT_EQ((Int16(-181) * Int16(181)).Value(), -32761);
    EXPECT_EQ((-Int16(32767)).Value(), -32767);
}

TEST(Int16, LeavingSixteenBitsIsOverflow) {
    ExpectOverflow([] { (void)(Int16(32767) + Int16(1)); });
    ExpectOverflow([] { (void)(Int16(-32768) - Int16(1)); });
    ExpectOverflow([] { (void)(Int16(32) * Int16(1024)); }); // 32 x column 1024
    ExpectOverflow([] { (void)(-Int16(-32768)); });
    ExpectOverflow([] {
        Int16 x(40000);
        (void)x;
    });
    ExpectOverflow([] { (void)Int16::From(Int32(32768)); });
    ExpectOverflow([] { (void)Int16::Round(32767.5); });
}

TEST(Int16, MixedWidthsWidenToThirtyTwoBits) {
    const Int32 sum = Int16(32767) + Int32(1);
    EXPECT_EQ(sum.Value(), 32768);
    ExpectOverflow([] { (void)(Int32(2147483647) + Int32(1)); });
}

TEST(Int16, RoundingIsToNearestWithTiesToEven) {
    struct Case {
        double v;
        int expected;
    };
    for (const Case c : {Case{0.5, 0},
                         {1.5, 2},
                         {2.5, 2},
                         {-0.5, 0},
                         {-1.5, -2},
                         {2.4, 2},
                         {2.6, 3},
                         {-2.6, -3}}) {
        EXPECT_EQ(Int16::Round(c.v).Value(), c.expected) << c.v;
    }
    // 32m + 16 over 32: column m when m is even, m + 1 when odd.
    EXPECT_EQ(RoundDiv(Int16(16), Int16(32)).Value(), 0);
    EXPECT_EQ(RoundDiv(Int16(48), Int16(32)).Value(), 2);
    EXPECT_EQ(RoundDiv(Int16(56), Int16(32)).Value(), 2);
}

TEST(Int16, FloorDivisionRoundsDown) {
    EXPECT_EQ(FloorDiv(Int16(-8), Int16(32)).Value(), -1);
    EXPECT_EQ(FloorDiv(Int16(-32), Int16(32)).Value(), -1);
    EXPECT_EQ(FloorDiv(Int16(-33), Int16(32)).Value(), -2);
    EXPECT_EQ(FloorDiv(Int16(31), Int16(32)).Value(), 0);
    EXPECT_EQ(Int16::Floor(-0.25).Value(), -1);
    EXPECT_EQ(Truth(true).Value(), -1);
    EXPECT_EQ(Truth(false).Value(), 0);
}

} // namespace
} // namespace plimbo
