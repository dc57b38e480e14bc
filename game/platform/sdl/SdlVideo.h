// The desktop's picture: a desktop full-screen window (the screen's own mode is never
// changed) or a window, showing the 640 x 480 back buffer scaled by the largest whole factor,
// centred on black, pixel by pixel.
#pragma once

#include "game/platform/sdl/IconArt.h"
#include "game/platform/sdl/PresentPath.h"
#include "pixels/Surface.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace plimbo {

// Starts SDL's video subsystem (SDL_InitSubSystem) for a window that takes keys, never text:
// the window system's input method is opened for the C locale, whose compose table is a few
// hundred lines, instead of the environment's (a UTF-8 locale's is half a megabyte of text,
// read and parsed at every start). To be called only while no other thread of the program
// runs, since the environment is changed for the moment. True when started; the caller then
// owns one SDL_QuitSubSystem(SDL_INIT_VIDEO).
bool StartVideoForKeys();

// Owned by the desktop platform from OpenDisplay to CloseDisplay; game thread only.
class SdlVideo {
public:
    // Starts SDL's video and opens the window, full screen unless `windowed`, presenting as
    // `present` asks (Auto: the window surface when GL draws in software). Logs the path taken
    // on stderr. Throws StartupError when there is no display or no way to draw on it.
    SdlVideo(bool windowed, int pictureW, int pictureH, PresentChoice present = PresentChoice::Auto);
    // Leaves full screen, closes the window and stops SDL's video: the desktop is given back.
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Uploads `picture` and shows it; waits for the vertical blank while vsync is on.
    void Show(const Surface& picture);
    PresentPath Path() const { return path_; }
    // Switches between full screen and a window.
    void SwitchScreen();
    bool FullScreen() const { return fullScreen_; }
    // Leaves full screen and takes the window off the screen (before the failure box).
    void Hide();
    void SetIcon(const Surface& icon);

    // True when the display runs at 60 Hz and the present was asked to wait for its blank.
    bool VsyncOn() const { return vsync_; }
    void TurnVsyncOff();

private:
    // Makes the GL renderer and decides the path; without the renderer when the surface path
    // is asked for outright.
    void ChoosePath(PresentChoice present);
    void ShowOnSurface(const Surface& picture);
    // SDL's event watch: a window event that may have spoilt the surface's black border.
    static int WatchWindow(void* self, SDL_Event* event);
    void MakeTexture(int w, int h);
    void FitWindow();
    void EnterFullScreen();
    void LeaveFullScreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0;
    int textureH_ = 0;
    int pictureW_;
    int pictureH_;
    bool fullScreen_ = false;
    // Full screen as a borderless window over the whole display, for a window system without
    // a window manager to carry out SDL's full-screen request.
    bool covering_ = false;
    bool vsync_ = false;
    PresentPath path_ = PresentPath::Gl;
    // The window surface the last picture went to, and whether all of it must be drawn anew
    // (a new surface, an exposed window).
    SDL_Surface* shownOn_ = nullptr;
    int shownW_ = 0;
    int shownH_ = 0;
    bool repaintAll_ = true;
    // The picture the window surface holds, to find the rows the next one changes.
    Surface shownPicture_;
};

} // namespace plimbo
