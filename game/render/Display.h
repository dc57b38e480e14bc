// The game's drawing surface and sheets with the operations the game draws with: fill,
// opaque and keyed rectangle copies, fonts, text colour, text and measuring.
#pragma once

#include "game/platform/Platform.h"
#include "game/render/Surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace plimbo {

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 480;

// A rectangle of four 32-bit values, right and bottom exclusive.
struct Rect32 {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// Owned by VbScreen; made once by InitScreen. (Filled in by the drawing code.)
class Display {
public:
    Surface BackBuffer;
    std::array<Surface, 2> Sheets;
    std::uint32_t SkyColour = 0;
    Rect32 ScreenRect;
};

} // namespace plimbo
