// Taking the screen, flipping, quitting.
#include "game/sim/Screen.h"

#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "base/Paths.h"
#include "sheet/SheetLayout.h"

namespace plimbo {
namespace {

// A sheet may be drawn at up to this many times its size in each direction; it is fitted to
// its size. Anything larger is not a sheet of this game.
constexpr int kLargestSheetScale = 4;

// The picture scaled to exactly width x height, nearest pixel, so that every sheet position
// the game copies from exists and a white pixel stays exactly white.
Surface FitTo(const Surface& picture, int width, int height) {
    if (picture.width == width && picture.height == height) {
        return picture;
    }
    Surface out(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * picture.width / width);
            out.At(x, y) = picture.At(sx, sy);
        }
    }
    return out;
}

Surface LoadSheet(Game& g, const char* file, int width, int height) {
    const std::string path = g.platform.GameFolder() + kPathSeparator + file;
    Surface picture = g.platform.LoadBitmap(path);
    if (picture.width <= 0 || picture.height <= 0) {
        throw StartupError{"The picture \"" + path + "\" holds no pixels"};
    }
    if (picture.width > kLargestSheetScale * width || picture.height > kLargestSheetScale * height) {
        throw StartupError{"The picture \"" + path + "\" is " + std::to_string(picture.width) +
                           " x " + std::to_string(picture.height) + " pixels; the sheet is " +
                           std::to_string(width) + " x " + std::to_string(height)};
    }
    return FitTo(picture, width, height);
}

} // namespace

void InitScreen(Game& g) {
    Display& d = g.screen.display;
    g.platform.OpenDisplay();
    d.Create(g.platform.Text());
    d.SkyColour = kSkyColour;
    d.Sheets[kTileSheet] = LoadSheet(g, kTileSheetFile, kGameSheetWidth, kGameSheetHeight);
    d.Sheets[kCoinSheet] = LoadSheet(g, kCoinSheetFile, kCoinSheetWidth, kCoinSheetHeight);
    d.ScreenRect = Rect32{0, 0, kViewWidth, kViewHeight};
    // What the window's font is before the first menu: the menu's family at the play size, so a
    // frame drawn before any menu already has its status line.
    d.WindowFont = FontSpec{kMenuFontName, kPlayFontPoints};
    d.SetFont(d.WindowFont);
    d.SetTextColour(kTextRed);
    d.SetPainting(g.platform.ReadsPicturesWhileDrawn() ? Painting::AtOnce : Painting::WhenAsked);
}

void Flip(Game& g) {
    ++g.flips;
    Display& d = g.screen.display;
    if (g.platform.LooksAtPicture(g.flips)) {
        d.Paint();
    }
    g.platform.Present(d.BackBuffer);
    d.EndPicture();
}

void QuitGame(Game& g) {
    SendMusic(g, kMusicClose);
    g.trace.Quit(g.flips);
    g.platform.CloseDisplay();
    g.screen.display.Release();
    throw ProgramEnd{0};
}

} // namespace plimbo
