// Starting play in the level tools the way the game does after "New Game".
#pragma once

#include "game/sim/Game.h"
#include "prove/search/SearchPlatform.h"

#include <cstdint>

namespace plimbo {

// The menu's first pass reads Return before its first flip: "New Game" is chosen at flip 0.
inline constexpr std::int64_t kNewGameFlip = 0;

// The road RunGame takes from its start to the first play frame with Return down at the menu:
// RunGame's own first steps, then the menu choosing "New Game" (at g.firstLevel). The music
// commands have no effect in the tools. Needs InitScreen first.
void StartNewGame(Game& g, SearchPlatform& platform);

} // namespace plimbo
