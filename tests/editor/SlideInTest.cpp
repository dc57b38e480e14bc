// The start-up slide against a window that lies on whole pixels.
#include "editor/core/SlideIn.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kInnerHeight = 275;

struct FakeWindow {
    int screenPx = 768;
    int topPx = 0;
    bool shown = false;
    bool pinned = false; // a window manager that refuses moves after the first
    int closeAfterYields = -1;
    int yields = 0;
    std::vector<std::string> events;

    SlideWindow Slide() {
        return {
            [this] { return screenPx * kTwipsPerPixel; },
            [this] { return topPx * kTwipsPerPixel; },
            [this](int twips) {
                if (!(pinned && shown)) {
                    topPx = twips / kTwipsPerPixel;
                }
                events.push_back("move");
            },
            [this] {
                shown = true;
                events.push_back("show");
            },
            [this] {
                ++yields;
                if (yields == closeAfterYields) {
                    shown = false;
                }
            },
            [this] { return shown; },
        };
    }
};

TEST(SlideIn, StartsBelowTheScreenAndStopsNearTheMiddle) {
    struct Case {
        int screenPx;
        int steps;
        int topPx;
    };
    // 768: the window ends 106 pixels below the top after 85 steps of 8 pixels.
    const Case cases[] = {{768, 85, 106}, {600, 75, 18}, {1080, 105, 258}};
    for (const Case& c : cases) {
        FakeWindow w;
        w.screenPx = c.screenPx;
        EXPECT_EQ(SlideIn(w.Slide(), kInnerHeight), c.steps) << c.screenPx;
        EXPECT_EQ(w.topPx, c.topPx) << c.screenPx;
        EXPECT_EQ(w.yields, c.steps);
        ASSERT_GE(w.events.size(), 2u);
        EXPECT_EQ(w.events[0], "move");
        EXPECT_EQ(w.events[1], "show");
    }
}

TEST(SlideIn, ThePlacementBeforeShowingIsJustBelowTheScreen) {
    FakeWindow w;
    w.pinned = true;
    SlideIn(w.Slide(), kInnerHeight);
    EXPECT_EQ(w.topPx, 786); // 768 * 15 + 275 twips
}

TEST(SlideIn, StopsWhenTheWindowCannotMoveOrIsClosed) {
    FakeWindow pinned;
    pinned.pinned = true;
    EXPECT_EQ(SlideIn(pinned.Slide(), kInnerHeight), 1);

    FakeWindow closed;
    closed.closeAfterYields = 3;
    EXPECT_EQ(SlideIn(closed.Slide(), kInnerHeight), 3);
}

} // namespace
} // namespace plimbo
