// Whether a window manager runs to carry out SDL's full-screen request, asked of X11 directly.
#pragma once

struct SDL_Window;

namespace plimbo {

// True when `window` is on an X11 display on which no window manager announces itself (the
// freedesktop _NET_SUPPORTING_WM_CHECK): a bare X server, Xvfb, a kiosk session. Nobody would
// then make the window full screen, so the desktop covers the screen with it itself. False on
// every other window system.
bool NoWindowManager(SDL_Window* window);

} // namespace plimbo
