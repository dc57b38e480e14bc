// An in-process game on the headless platform with a level loaded: tests set the world
// directly and call the game's procedures.
#pragma once

#include "tests/game/GameDir.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/platform/headless/HeadlessPlatform.h"
#include "level/Catalogue.h"

#include <gtest/gtest.h>
#include <memory>

namespace plimbo::test {

class WorldTest : public ::testing::Test {
protected:
    // Writes the rows as Level1.dat and starts a new game on it.
    void Load(const std::vector<std::string>& rows) {
        dir_.Level(1, rows);
        HeadlessOptions options;
        options.gameDir = dir_.Path();
        platform_ = std::make_unique<HeadlessPlatform>(std::move(options));
        game_ = std::make_unique<Game>(*platform_);
        InitScreen(*game_);
        NewGameReset(*game_);
        StartLevel(*game_, 1);
    }

    Game& G() { return *game_; }
    World& W() { return game_->world; }
    ActorRec& A(int slot) { return game_->world.Actors[static_cast<std::size_t>(slot)]; }
    char Cell(int col, int row) { return static_cast<char>(W().Cells.Cells(col, row)); }

    // Puts an actor of `kind` into `slot` directly.
    ActorRec& Place(int slot, ActorKind kind, int x, int y, int state = 0) {
        ActorRec& a = A(slot);
        a.Alive = kTrue;
        a.Kind = static_cast<std::int16_t>(kind);
        a.X = x;
        a.Y = y;
        a.State = state;
        return a;
    }
    ProbeResult Update(int slot) { return UpdateActor(G(), slot); }
    // An update whose answer the test does not look at.
    void Step(int slot) { static_cast<void>(UpdateActor(G(), slot)); }

    GameDir dir_;

private:
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Game> game_;
};

} // namespace plimbo::test
