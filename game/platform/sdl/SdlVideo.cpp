// The window and the picture on SDL2: through the GL renderer or the window surface.
#include "game/platform/sdl/SdlVideo.h"

#include "game/sim/ProgramOutcome.h"
#include "game/platform/sdl/PictureFit.h"
#include "game/platform/sdl/X11WindowManager.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
constexpr int kPictureBitsPerPixel = 32;
// glGetString's name for the renderer string.
constexpr unsigned int kGlRenderer = 0x1F01;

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

// The variable that outranks every other locale variable, for setlocale(LC_ALL, "").
constexpr const char* kLocaleOverride = "LC_ALL";

} // namespace

bool StartVideoForKeys() {
    SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle); // as the window's own start names it
    // SDL opens the input method under setlocale(LC_ALL, ""), then puts the locale back.
    const char* was = std::getenv(kLocaleOverride);
    const std::optional<std::string> saved =
        was != nullptr ? std::optional<std::string>(was) : std::nullopt;
    setenv(kLocaleOverride, "C", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved) {
        setenv(kLocaleOverride, saved->c_str(), 1);
    } else {
        unsetenv(kLocaleOverride);
    }
    return started;
}

SdlVideo::SdlVideo(bool windowed, int pictureW, int pictureH, PresentChoice present)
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
    ChoosePath(present);
    // Sized and placed after the renderer, which may make the window anew. A full-screen
    // start leaves the sizing to LeaveFullScreen: each size or place SDL asks for is waited
    // on until the window system has carried it out.
    if (fullScreen_) {
        EnterFullScreen();
    } else {
        FitWindow();
    }
    SDL_StopTextInput();
    SDL_AddEventWatch(&SdlVideo::WatchWindow, this);
    // Black until the first picture arrives. On the window surface the first picture paints
    // the whole window, its black border with it (ShowOnSurface), so nothing is sent before.
    if (path_ == PresentPath::Gl) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kOpaqueAlpha);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
}

void SdlVideo::ChoosePath(PresentChoice present) {
    std::string rendererName;
    // Without a GPU, GL is a software rasteriser whatever it says: no renderer is made to ask.
    const bool noGpu = present == PresentChoice::Auto && !HasGpuRenderNode();
    if (noGpu) {
        rendererName = "no GPU render node";
    }
    if (present != PresentChoice::Surface && !noGpu) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        vsync_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                 mode.refresh_rate >= kLowest60Hz && mode.refresh_rate <= kHighest60Hz;
        renderer_ = SDL_CreateRenderer(window_, -1, vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (renderer_ == nullptr && present == PresentChoice::Gl) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            Fail("Cannot draw in the game window");
        }
    }
    bool software = renderer_ == nullptr;
    if (renderer_ != nullptr) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            vsync_ = vsync_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            rendererName = info.name != nullptr ? info.name : "";
            // The GL renderer leaves its context current: ask GL who draws.
            using GetString = const unsigned char* (*)(unsigned int);
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl =
                rendererName.rfind("opengl", 0) == 0 && getString != nullptr ? getString(kGlRenderer)
                                                                              : nullptr;
            if (gl != nullptr) {
                rendererName = reinterpret_cast<const char*>(gl);
            }
            software = IsSoftwareRenderer((info.flags & SDL_RENDERER_SOFTWARE) != 0, rendererName);
        }
    }
    path_ = ChoosePresentPath(present, software);
    if (path_ == PresentPath::Surface) {
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        vsync_ = false;
        // SDL would otherwise back the window surface with a GL texture of its own: the very
        // cost this path is for avoiding.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        MakeTexture(pictureW_, pictureH_);
    }
    std::fprintf(stderr, "plimbo: %s\n", DescribePresentPath(path_, present, rendererName).c_str());
}

int SdlVideo::WatchWindow(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            static_cast<SdlVideo*>(self)->repaintAll_ = true;
            break;
        default:
            break;
        }
    }
    return 0;
}

SdlVideo::~SdlVideo() {
    SDL_DelEventWatch(&SdlVideo::WatchWindow, this);
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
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
    if (path_ == PresentPath::Surface) {
        ShowOnSurface(picture);
        return;
    }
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

void SdlVideo::ShowOnSurface(const Surface& picture) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr || picture.pixels.empty()) {
        return;
    }
    const bool all = repaintAll_ || s != shownOn_ || s->w != shownW_ || s->h != shownH_;
    if (all) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        shownPicture_ = Surface(); // nothing of it is on the new surface
        shownOn_ = s;
        shownW_ = s->w;
        shownH_ = s->h;
        repaintAll_ = false;
    }
    const FitRect fit = FitPicture(picture.width, picture.height, s->w, s->h);
    SDL_Rect dest{fit.x, fit.y, fit.w, fit.h};
    const int factor = fit.w / picture.width;
    const bool whole = factor >= 1 && fit.w == picture.width * factor &&
                       fit.h == picture.height * factor && fit.x >= 0 && fit.y >= 0;
    if (whole && s->format->format == SDL_PIXELFORMAT_RGB888 && s->pitch % kBytesPerPixel == 0) {
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
            return;
        }
        auto* pixels = static_cast<std::uint32_t*>(s->pixels);
        const int pitchWords = s->pitch / kBytesPerPixel;
        // Only the rows that changed since the last picture are drawn and sent.
        const RowBand band = CopyScaledChanges(picture, shownPicture_, factor,
                                               pixels + fit.y * pitchWords + fit.x, pitchWords);
        if (SDL_MUSTLOCK(s)) {
            SDL_UnlockSurface(s);
        }
        dest.y = fit.y + band.first * factor;
        dest.h = (band.end - band.first) * factor;
    } else {
        shownPicture_ = Surface();
        // Another pixel format, or a window smaller than the picture: SDL converts and scales.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height,
            kPictureBitsPerPixel, picture.width * kBytesPerPixel, SDL_PIXELFORMAT_RGB888);
        if (from == nullptr) {
            return;
        }
        SDL_BlitScaled(from, nullptr, s, &dest);
        SDL_FreeSurface(from);
    }
    if (all) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, &dest, dest.h > 0 ? 1 : 0);
    }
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
    if (vsync_ && renderer_ != nullptr) {
        SDL_RenderSetVSync(renderer_, 0);
        vsync_ = false;
    }
}

} // namespace plimbo
