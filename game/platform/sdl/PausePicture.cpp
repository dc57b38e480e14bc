// Dimming the last picture and writing "Pause" over it.
#include "game/platform/sdl/PausePicture.h"

#include "game/sim/Screen.h"
#include "game/sim/render/Display.h"

namespace plimbo {
namespace {

// Each channel's top bit goes as the picture is shifted down by one: every channel halved.
constexpr std::uint32_t kHalfMask = 0x007F7F7F;
constexpr BgrColour kWhite = 0x00FFFFFF;
constexpr int kPausePoints = 48;

} // namespace

Surface PausePicture(const Surface& last, TextRasterizer& text) {
    Display d;
    d.Create(text);
    d.BackBuffer = last;
    for (std::uint32_t& p : d.BackBuffer.pixels) {
        p = (p >> 1) & kHalfMask;
    }
    const FontSpec font{kMenuFontName, kPausePoints};
    d.WindowFont = font;
    d.SetFont(font);
    d.SetTextColour(kWhite);
    const int x = static_cast<int>((last.width - d.TextWidth(kPauseText)) / 2);
    const int y = static_cast<int>((last.height - d.TextHeight(kPauseText)) / 2);
    d.DrawText(x, y, kPauseText);
    return std::move(d.BackBuffer);
}

} // namespace plimbo
