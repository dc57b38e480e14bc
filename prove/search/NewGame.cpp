// The new game of the level tools.
#include "prove/search/NewGame.h"

#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"

namespace plimbo {

void StartNewGame(Game& g, SearchPlatform& platform) {
    StartRun(g);
    platform.HoldKeys(kKeyReturn);
    MenuThenPlay(g);
}

} // namespace plimbo
