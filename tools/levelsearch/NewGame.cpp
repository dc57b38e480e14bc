// The new game of the level tools.
#include "tools/levelsearch/NewGame.h"

#include "game/Plimbo.h"
#include "game/VbScreen.h"

namespace plimbo {

void StartNewGame(Game& g, SearchPlatform& platform) {
    World& w = g.world;
    w.SoundOn = kTrue;
    w.ResumeRequested = kFalse;
    w.NoGame = kTrue;
    platform.HoldKeys(kKeyReturn);
    MenuLoop(g);
    w.NoGame = kFalse;
    NewGameReset(g);
    StartLevel(g, w.LevelNo);
}

} // namespace plimbo
