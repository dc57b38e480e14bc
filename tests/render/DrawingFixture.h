// A game with the fake platform and its known sheets, its screen taken, for pixel tests.
#pragma once

#include "tests/render/FakePlatform.h"
#include "game/sim/Game.h"
#include "game/sim/Screen.h"
#include "game/sim/render/Blit.h"

#include <gtest/gtest.h>
#include <sstream>

namespace plimbo::test {

// A colour that no sheet pixel has, to tell drawn from untouched.
inline constexpr std::uint32_t kBackground = 0x00123456;

class DrawingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitScreen(g);
        ClearBuffer();
    }
    Surface& Buffer() { return g.screen.display.BackBuffer; }
    void ClearBuffer() { FillRect(Buffer(), Rect32{0, 0, kViewWidth, kViewHeight}, kBackground); }

    // Makes the level grid: `rows` are the cell codes row by row.
    void SetGrid(const std::vector<std::string>& rows) {
        Grid grid(static_cast<int>(rows.at(0).size()) - 1, static_cast<int>(rows.size()) - 1);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                grid.SetCell(static_cast<int>(c), static_cast<int>(r),
                             static_cast<std::uint8_t>(rows[r][c]));
            }
        }
        g.world.Cells = grid;
    }

    FakePlatform platform;
    Game g{platform};
};

// Whether every pixel (x, y) of `area` in `picture` is want(x, y); names the first that is not.
template <typename Want>
::testing::AssertionResult PixelsAre(const Surface& picture, const Rect32& area, Want want) {
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const std::uint32_t expected = want(x, y);
            if (picture.At(x, y) != expected) {
                std::ostringstream msg;
                msg << "pixel (" << x << ", " << y << ") is 0x" << std::hex << picture.At(x, y)
                    << ", expected 0x" << expected;
                return ::testing::AssertionFailure() << msg.str();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether `picture` holds, inside `region`, the pixels of the sheet tagged `tag` starting at
// sheet pixel (sx, sy), and `outside` everywhere else.
inline ::testing::AssertionResult ShowsCopy(const Surface& picture, const Rect32& region,
                                            std::uint32_t tag, int sx, int sy,
                                            std::uint32_t outside = kBackground) {
    return PixelsAre(picture, Rect32{0, 0, picture.width, picture.height}, [&](int x, int y) {
        const bool in =
            x >= region.Left && x < region.Right && y >= region.Top && y < region.Bottom;
        return in ? SheetPixel(tag, sx + (x - region.Left), sy + (y - region.Top)) : outside;
    });
}

// Whether `picture` holds, inside `region` only, the pixels of the sheet tagged `tag` starting
// at sheet pixel (sx, sy).
inline ::testing::AssertionResult RegionShows(const Surface& picture, const Rect32& region,
                                              std::uint32_t tag, int sx, int sy) {
    return PixelsAre(picture, region, [&](int x, int y) {
        return SheetPixel(tag, sx + (x - region.Left), sy + (y - region.Top));
    });
}

// Whether every pixel of `region` is `colour`.
inline ::testing::AssertionResult RegionIs(const Surface& picture, const Rect32& region,
                                           std::uint32_t colour) {
    return PixelsAre(picture, region, [colour](int, int) { return colour; });
}

// The smallest rectangle holding every pixel that differs from `outside` (empty when none).
inline Rect32 DrawnArea(const Surface& picture, std::uint32_t outside = kBackground) {
    Rect32 r{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) != outside) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
        }
    }
    if (r.Left >= r.Right) {
        return Rect32{};
    }
    return r;
}

} // namespace plimbo::test

namespace plimbo {
inline std::ostream& operator<<(std::ostream& os, const Rect32& r) {
    return os << "[" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace plimbo
