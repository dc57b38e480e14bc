// The drawing side of the game module: BlitSprite's modes and the camera follow of DrawFrame
// (DrawFrame, DrawTile and BlitSprite themselves are declared with the module in Plimbo.h).
#pragma once

#include "game/sim/World.h"

#include <cstdint>

namespace plimbo {

// BlitSprite's Mode values: an opaque copy and a copy keyed on white. Any other value draws
// nothing.
inline constexpr std::int32_t kBlitOpaque = 13369376; // 0xCC0020
inline constexpr std::int32_t kBlitKeyed = 8913094;   // 0x8800C6

// Moves CamX and CamY so that the player stays in the middle of the view while the level
// reaches far enough beyond it; called by DrawFrame before anything is drawn.
void FollowCamera(World& w);

} // namespace plimbo
