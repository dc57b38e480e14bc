// The schedule of the desktop's flips, on a clock the test moves.
#include "game/platform/pacer/FramePacer.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t P = kFramePeriodNs;

// A game loop on a virtual clock: each frame works `workNs`, then flips through the pacer.
struct Loop {
    FramePacer pacer;
    std::int64_t now = 1000 * kMs;
    std::int64_t flips = 0;

    void Frame(std::int64_t workNs) {
        now += workNs;
        now += pacer.WaitBeforePresent(now);
        pacer.Presented(now);
        ++flips;
    }
    // Runs `count` frames of `workNs` each; returns the time they took.
    std::int64_t Frames(int count, std::int64_t workNs) {
        const std::int64_t start = now;
        for (int i = 0; i < count; ++i) {
            Frame(workNs);
        }
        return now - start;
    }
};

TEST(FramePacer, TimerHoldsQuickFramesToSixtyASecond) {
    Loop loop{FramePacer(false)};
    loop.Frame(0);
    EXPECT_EQ(loop.Frames(600, 2 * kMs), 600 * P); // exactly ten seconds of flips
}

TEST(FramePacer, LateFrameIsCaughtUpWithoutDrift) {
    Loop loop{FramePacer(false)};
    loop.Frame(0);
    const std::int64_t start = loop.now;
    loop.Frame(P + 5 * kMs); // one slow frame: no wait, the schedule holds
    EXPECT_EQ(loop.now, start + P + 5 * kMs);
    loop.Frame(1 * kMs); // the next one catches up to its slot
    EXPECT_EQ(loop.now, start + 2 * P);
    loop.Frame(1 * kMs);
    EXPECT_EQ(loop.now, start + 3 * P);
}

TEST(FramePacer, LongPauseStartsTheScheduleAgainInsteadOfRushing) {
    Loop loop{FramePacer(false)};
    loop.Frame(0);
    loop.Frame(30 * kMs + P); // the menu's pause and more: far behind
    const std::int64_t resumed = loop.now;
    loop.Frame(0);
    EXPECT_EQ(loop.now, resumed + P); // a full period after the late flip, no burst
}

TEST(FramePacer, MenuPassesWithTheirPauseKeepTheirOwnPace) {
    // Work, then 30 ms of pause, as the menu does: never held back further.
    Loop loop{FramePacer(false)};
    loop.Frame(0);
    EXPECT_EQ(loop.Frames(30, 31 * kMs), 30 * 31 * kMs);
}

TEST(FramePacer, VsyncAddsNoWaitWhileTheDisplayWaits) {
    Loop loop{FramePacer(true)};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(loop.pacer.WaitBeforePresent(loop.now), 0);
        loop.now += P; // the present came back at the next blank
        loop.pacer.Presented(loop.now);
    }
    EXPECT_TRUE(loop.pacer.UsesVsync());
}

TEST(FramePacer, VsyncThatDoesNotWaitFallsBackToTheTimer) {
    Loop loop{FramePacer(true)};
    // A few quick presents (a driver's queue filling) are not enough...
    loop.Frames(FramePacer::kQuickPresentsForFallback - 1, 1 * kMs);
    loop.Frame(P); // ...when the display then waits again
    EXPECT_TRUE(loop.pacer.UsesVsync());
    loop.Frames(FramePacer::kQuickPresentsForFallback, 1 * kMs);
    EXPECT_FALSE(loop.pacer.UsesVsync());
    EXPECT_EQ(loop.Frames(60, 1 * kMs), 60 * P);
}

} // namespace
} // namespace plimbo
