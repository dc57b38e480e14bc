// The new game of the level tools.
#include "prove/NewGame.h"

#include "game/Plimbo.h"
#include "game/VbScreen.h"

namespace plimbo {

void StartNewGame(Game& g, SearchPlatform& platform) {
    StartRun(g);
    platform.HoldKeys(kKeyReturn);
    MenuThenPlay(g);
}

} // namespace plimbo
