// The picture the desktop shows while play is paused: the last picture dimmed, with the word
// "Pause" across its middle. Drawn by the desktop, never by the game, so no trace or picture
// of a run changes.
#pragma once

#include "game/sim/Platform.h"
#include "pixels/Surface.h"

namespace plimbo {

inline constexpr const char* kPauseText = "Pause";

// `last` with every colour channel halved and kPauseText in white, centred. `text` renders it.
Surface PausePicture(const Surface& last, TextRasterizer& text);

} // namespace plimbo
