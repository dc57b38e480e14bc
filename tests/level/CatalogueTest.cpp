// The cell-code catalogue against the game's table of codes, one row per code.
#include "level/Catalogue.h"
#include "level/Grid.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plimbo {
namespace {

struct Expected {
    char code;
    int palette;
    const char* label;
    const char* editor; // "fill", "none", "x,y copy", "x,y and"
    const char* game;   // "none", "coin", "x,y opaque", "x,y keyed"
    PlayerTouch player;
    ActorTouch actor;
};

using PT = PlayerTouch;
using AT = ActorTouch;

// clang-format off
const Expected kTable[] = {
    {'A', 0, "Tomt rom", "fill", "none", PT::NeverTested, AT::NeverTested},
    {'B', 1, "Metall blokk", "0,0 copy", "0,0 opaque", PT::Blocks, AT::Blocks},
    {'C', 2, "Jord", "16,0 copy", "16,0 opaque", PT::Blocks, AT::Blocks},
    {'D', 3, "Del oppe\\høyre av Rør", "32,0 copy", "32,0 opaque", PT::Blocks, AT::Blocks},
    {'E', 4, "Del oppe\\venstre av Rør", "48,0 copy", "48,0 opaque", PT::Blocks, AT::Blocks},
    {'F', 5, "Del nede\\høyre av Rør", "32,16 copy", "32,16 opaque", PT::Blocks, AT::Blocks},
    {'G', 6, "Del nede\\venstre av Rør", "48,16 copy", "48,16 opaque", PT::Blocks, AT::Blocks},
    {'H', 7, "Tre blokk", "0,16 copy", "0,16 opaque", PT::Blocks, AT::Blocks},
    {'I', 8, "Penger", "64,0 copy", "coin", PT::Coin, AT::NeverTested},
    {'J', 9, "Boks - Gir penger", "16,16 copy", "16,16 opaque", PT::Blocks, AT::Blocks},
    {'K', 10, "Boks - Gir oppgraderings-sopp ", "16,16 copy", "16,16 opaque", PT::Blocks, AT::Blocks},
    {'L', 11, "Boks - Gir dødlig sopp", "16,16 copy", "16,16 opaque", PT::Blocks, AT::Blocks},
    {'M', 12, "Tom boks", "64,16 copy", "64,16 opaque", PT::Blocks, AT::Blocks},
    {'N', 13, "Setter inn en and", "16,32 copy", "none", PT::Blocks, AT::Blocks},
    {'O', 14, "Setter inn en metall-and", "48,48 copy", "none", PT::Blocks, AT::Blocks},
    {'P', 15, "Setter inn en gående-sopp ", "16,48 copy", "none", PT::Blocks, AT::Blocks},
    {'Q', 16, "Murstein", "0,80 copy", "0,80 opaque", PT::Blocks, AT::Blocks},
    {'R', 17, "Penge-boks forkled som Murstein", "0,80 copy", "0,80 opaque", PT::Blocks, AT::Blocks},
    {'S', 18, "Soppe-boks forkled som Murstein", "0,80 copy", "0,80 opaque", PT::Blocks, AT::Blocks},
    {'T', 19, "Plante", "32,96 copy", "32,96 opaque", PT::NeverTested, AT::NeverTested},
    {'U', 20, "Vann", "48,96 copy", "48,96 opaque", PT::NeverTested, AT::NeverTested},
    {'V', 21, "Avslått check-point", "64,96 copy", "64,96 opaque", PT::Checkpoint, AT::Blocks},
    {'W', 22, "Påslått check-point", "0,112 copy", "0,112 opaque", PT::NeverTested, AT::NeverTested},
    {'X', 23, "Trepanel", "16,112 copy", "16,112 opaque", PT::Blocks, AT::Blocks},
    {'Y', 24, "Start", "64,16 copy", "none", PT::Blocks, AT::Blocks},
    {'Z', 25, "Slutt", "64,64 and", "64,64 keyed", PT::Finish, AT::Blocks},
    {'0', 26, "Spiker ", "64,112 copy", "64,112 opaque", PT::Hazard, AT::Passes},
    {'1', 27, "Lava", "0,128 copy", "0,128 opaque", PT::Hazard, AT::Passes},
    {'2', 28, "Full lava", "16,128 copy", "16,128 opaque", PT::Hazard, AT::Passes},
    {'3', 29, "Lava med hoppede fiende", "none", "none", PT::Blocks, AT::Blocks},
    {'4', 30, "Boks med ekstra-liv", "16,16 copy", "16,16 opaque", PT::Blocks, AT::Blocks},
    {'5', kNoPalette, "", "16,16 copy", "16,16 opaque", PT::Blocks, AT::Blocks},
    {'6', kNoPalette, "", "none", "48,112 opaque", PT::Blocks, AT::Blocks},
    {'7', kNoPalette, "", "none", "48,128 opaque", PT::Blocks, AT::Blocks},
};
// clang-format on

std::string Pos(SheetPos p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string EditorPicture(const CellInfo& c) {
    switch (c.editorDraw) {
    case EditorDraw::Fill:
        return "fill";
    case EditorDraw::None:
        return "none";
    case EditorDraw::Copy:
        return Pos(c.editorPos) + " copy";
    case EditorDraw::And:
        return Pos(c.editorPos) + " and";
    }
    return "?";
}

std::string GamePicture(const CellInfo& c) {
    switch (c.gameDraw) {
    case GameDraw::None:
        return "none";
    case GameDraw::CoinAnimation:
        return "coin";
    case GameDraw::Opaque:
        return Pos(c.gamePos) + " opaque";
    case GameDraw::Keyed:
        return Pos(c.gamePos) + " keyed";
    }
    return "?";
}

TEST(Catalogue, EveryCodeMatchesTheTable) {
    ASSERT_EQ(CellCatalogue().size(), std::size(kTable));
    for (const Expected& e : kTable) {
        SCOPED_TRACE(std::string(1, e.code));
        const CellInfo* c = FindCell(static_cast<std::uint8_t>(e.code));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->code, e.code);
        EXPECT_EQ(c->palette, e.palette);
        EXPECT_STREQ(c->label, e.label);
        EXPECT_EQ(EditorPicture(*c), e.editor);
        EXPECT_EQ(GamePicture(*c), e.game);
        EXPECT_EQ(c->player, e.player);
        EXPECT_EQ(c->actor, e.actor);
        if (e.palette != kNoPalette) {
            EXPECT_EQ(PaletteCode(e.palette), e.code);
        }
    }
}

TEST(Catalogue, SpawnersAndBoxesNameTheirActors) {
    struct Case {
        char code;
        ActorKind kind;
    };
    for (const Case c : {Case{'N', ActorKind::Duck},
                         {'O', ActorKind::WalkingMushroom},
                         {'P', ActorKind::MetalDuck},
                         {'3', ActorKind::LavaJumper},
                         {'K', ActorKind::GrowMushroom},
                         {'S', ActorKind::GrowMushroom},
                         {'L', ActorKind::PoisonMushroom},
                         {'4', ActorKind::LifeMushroom},
                         {'5', ActorKind::HeartMushroom}}) {
        EXPECT_EQ(FindCell(static_cast<std::uint8_t>(c.code))->actorKind, static_cast<int>(c.kind))
            << c.code;
    }
    EXPECT_EQ(FindCell('J')->actorKind, -1);
}

TEST(Catalogue, PaletteHasThirtyOneEntriesInOrder) {
    std::set<char> seen;
    for (int i = 0; i < kPaletteSize; ++i) {
        const char code = PaletteCode(i);
        EXPECT_EQ(FindCell(static_cast<std::uint8_t>(code))->palette, i);
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_EQ(PaletteCode(26), '0');
    EXPECT_EQ(PaletteCode(30), '4');
    EXPECT_EQ(seen.count('5'), 0u);
}

TEST(Catalogue, AnythingElseIsNoCodeAndBlocks) {
    for (const std::uint8_t c : {std::uint8_t{'a'}, std::uint8_t{'8'}, std::uint8_t{' '},
                                 Grid::kEmpty, std::uint8_t{0xE5}}) {
        EXPECT_EQ(FindCell(c), nullptr);
        EXPECT_EQ(PlayerTouchOf(c), PlayerTouch::Blocks);
        EXPECT_EQ(ActorTouchOf(c), ActorTouch::Blocks);
    }
}

} // namespace
} // namespace plimbo
