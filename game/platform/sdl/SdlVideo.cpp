// The window, its renderer and the streamed picture on SDL2.
#include "game/platform/sdl/SdlVideo.h"

#include "game/ProgramOutcome.h"
#include "game/platform/sdl/PictureFit.h"
#include "game/platform/sdl/X11WindowManager.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>

namespace plimbo {
namespace {

constexpr const char* kWindowTitle = "Plimbo";
// Room left on the desktop for the window's title bar and frame when sizing a window.
constexpr int kWindowFrameAllowance = 64;
// A display counts as 60 Hz within this range (59.94 Hz modes report 59 or 60).
constexpr int kLowest60Hz = 59;
constexpr int kHighest60Hz = 61;
constexpr int kBytesPerPixel = 4;
constexpr Uint8 kOpaqueAlpha = 255;
constexpr int kIconBitsPerPixel = 32;

[[noreturn]] void Fail(const std::string& what) {
    throw StartupError{what + ": " + SDL_GetError()};
}

// SDL falls back to these when there is no screen at all; the game would then run unseen.
// They are used only when SDL_VIDEODRIVER asks for them.
constexpr std::array<const char*, 3> kNoScreenDrivers{"offscreen", "dummy", "evdev"};

bool ShowsNothing(const char* driver) {
    return driver != nullptr &&
           std::any_of(kNoScreenDrivers.begin(), kNoScreenDrivers.end(),
                       [driver](const char* d) { return SDL_strcasecmp(d, driver) == 0; });
}

} // namespace

SdlVideo::SdlVideo(bool windowed, int pictureW, int pictureH)
    : pictureW_(pictureW), pictureH_(pictureH), fullScreen_(!windowed) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("Cannot open the display");
    }
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw StartupError{"Cannot open the display: no desktop session was found (DISPLAY and "
                           "WAYLAND_DISPLAY are not set)"};
    }
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pictureW_, pictureH_, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot open the game window");
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    vsync_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
             mode.refresh_rate >= kLowest60Hz && mode.refresh_rate <= kHighest60Hz;
    renderer_ = SDL_CreateRenderer(window_, -1, vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot draw in the game window");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = vsync_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    MakeTexture(pictureW_, pictureH_);
    // Sized and placed after the renderer, which may make the window anew.
    FitWindow();
    if (fullScreen_) {
        EnterFullScreen();
    }
    SDL_StopTextInput();
    // Black until the first picture arrives.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kOpaqueAlpha);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

SdlVideo::~SdlVideo() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::MakeTexture(int w, int h) {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    // 0x00RRGGBB words, as the back buffer holds them.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureW_ = texture_ != nullptr ? w : 0;
    textureH_ = texture_ != nullptr ? h : 0;
    if (texture_ != nullptr) {
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
}

void SdlVideo::FitWindow() {
    SDL_Rect area{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) {
        return;
    }
    const int scale = WindowScale(pictureW_, pictureH_, area.w, area.h - kWindowFrameAllowance);
    SDL_SetWindowSize(window_, pictureW_ * scale, pictureH_ * scale);
    SDL_PumpEvents(); // the new size first, or the centring uses the old one
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_PumpEvents();
}

void SdlVideo::Show(const Surface& picture) {
    if (picture.width != textureW_ || picture.height != textureH_) {
        MakeTexture(picture.width, picture.height);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kOpaqueAlpha);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr && !picture.pixels.empty()) {
        SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.width * kBytesPerPixel);
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const FitRect fit = FitPicture(picture.width, picture.height, outW, outH);
        const SDL_Rect dest{fit.x, fit.y, fit.w, fit.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
}

void SdlVideo::EnterFullScreen() {
    fullScreen_ = true;
    if (!NoWindowManager(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
        // Each step is seen through by the window system before the next.
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_PumpEvents();
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_PumpEvents();
        SDL_RaiseWindow(window_);
        covering_ = true;
    }
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlVideo::LeaveFullScreen() {
    fullScreen_ = false;
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        covering_ = false;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    FitWindow();
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlVideo::SwitchScreen() {
    if (fullScreen_) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
}

void SdlVideo::Hide() {
    if (fullScreen_) {
        LeaveFullScreen();
    }
    SDL_HideWindow(window_);
}

void SdlVideo::SetIcon(const Surface& icon) {
    if (icon.width <= 0) {
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, kIconBitsPerPixel,
        icon.width * kBytesPerPixel, SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
}

void SdlVideo::TurnVsyncOff() {
    if (vsync_) {
        SDL_RenderSetVSync(renderer_, 0);
        vsync_ = false;
    }
}

} // namespace plimbo
