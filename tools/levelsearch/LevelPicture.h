// Pictures of whole levels for the documentation, drawn by the game's own DrawFrame.
#pragma once

#include "game/sim/Game.h"
#include "pixels/Surface.h"
#include "prove/search/SearchPlatform.h"

namespace plimbo {

// The whole level in play as the game draws it right after its StartLevel: every cell, the
// actors where they were spawned and the player on its start cell, one world pixel a pixel.
// The level is drawn view by view with the camera set for each and the player moved out of
// sight, so no view shows it twice; the status line's band of every view is left out. Leaves
// the world's player and camera as it found them.
Surface DrawWholeLevel(Game& g, SearchPlatform& platform);

// `picture` made `factor` times smaller, each pixel the average of a factor x factor square.
Surface Reduce(const Surface& picture, int factor);

} // namespace plimbo
