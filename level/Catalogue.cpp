// The cell-code table itself.
#include "level/Catalogue.h"

namespace plimbo {
namespace {

using ED = EditorDraw;
using GD = GameDraw;
using PT = PlayerTouch;
using AT = ActorTouch;
using R = CellRole;

constexpr int kNone = -1;
constexpr SheetPos kNoPos{0, 0};
constexpr int Kind(ActorKind k) {
    return static_cast<int>(k);
}

// clang-format off
constexpr std::array<CellInfo, kCellCodeCount> kCatalogue{{
    {'A', 0, "Tomt rom", ED::Fill, kNoPos, GD::None, kNoPos, PT::NeverTested, AT::NeverTested, R::Empty, kNone},
    {'B', 1, "Metall blokk", ED::Copy, {0, 0}, GD::Opaque, {0, 0}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'C', 2, "Jord", ED::Copy, {16, 0}, GD::Opaque, {16, 0}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'D', 3, "Del oppe\\høyre av Rør", ED::Copy, {32, 0}, GD::Opaque, {32, 0}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'E', 4, "Del oppe\\venstre av Rør", ED::Copy, {48, 0}, GD::Opaque, {48, 0}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'F', 5, "Del nede\\høyre av Rør", ED::Copy, {32, 16}, GD::Opaque, {32, 16}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'G', 6, "Del nede\\venstre av Rør", ED::Copy, {48, 16}, GD::Opaque, {48, 16}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'H', 7, "Tre blokk", ED::Copy, {0, 16}, GD::Opaque, {0, 16}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'I', 8, "Penger", ED::Copy, {64, 0}, GD::CoinAnimation, kNoPos, PT::Coin, AT::NeverTested, R::Coin, kNone},
    {'J', 9, "Boks - Gir penger", ED::Copy, {16, 16}, GD::Opaque, {16, 16}, PT::Blocks, AT::Blocks, R::CoinBox, kNone},
    {'K', 10, "Boks - Gir oppgraderings-sopp ", ED::Copy, {16, 16}, GD::Opaque, {16, 16}, PT::Blocks, AT::Blocks, R::GrowBox, Kind(ActorKind::GrowMushroom)},
    {'L', 11, "Boks - Gir dødlig sopp", ED::Copy, {16, 16}, GD::Opaque, {16, 16}, PT::Blocks, AT::Blocks, R::PoisonBox, Kind(ActorKind::PoisonMushroom)},
    {'M', 12, "Tom boks", ED::Copy, {64, 16}, GD::Opaque, {64, 16}, PT::Blocks, AT::Blocks, R::OpenedBox, kNone},
    {'N', 13, "Setter inn en and", ED::Copy, {16, 32}, GD::None, kNoPos, PT::Blocks, AT::Blocks, R::Spawner, Kind(ActorKind::Duck)},
    {'O', 14, "Setter inn en metall-and", ED::Copy, {48, 48}, GD::None, kNoPos, PT::Blocks, AT::Blocks, R::Spawner, Kind(ActorKind::WalkingMushroom)},
    {'P', 15, "Setter inn en gående-sopp ", ED::Copy, {16, 48}, GD::None, kNoPos, PT::Blocks, AT::Blocks, R::Spawner, Kind(ActorKind::MetalDuck)},
    {'Q', 16, "Murstein", ED::Copy, {0, 80}, GD::Opaque, {0, 80}, PT::Blocks, AT::Blocks, R::Brick, kNone},
    {'R', 17, "Penge-boks forkled som Murstein", ED::Copy, {0, 80}, GD::Opaque, {0, 80}, PT::Blocks, AT::Blocks, R::CoinBox, kNone},
    {'S', 18, "Soppe-boks forkled som Murstein", ED::Copy, {0, 80}, GD::Opaque, {0, 80}, PT::Blocks, AT::Blocks, R::GrowBox, Kind(ActorKind::GrowMushroom)},
    {'T', 19, "Plante", ED::Copy, {32, 96}, GD::Opaque, {32, 96}, PT::NeverTested, AT::NeverTested, R::Passes, kNone},
    {'U', 20, "Vann", ED::Copy, {48, 96}, GD::Opaque, {48, 96}, PT::NeverTested, AT::NeverTested, R::Passes, kNone},
    {'V', 21, "Avslått check-point", ED::Copy, {64, 96}, GD::Opaque, {64, 96}, PT::Checkpoint, AT::Blocks, R::Checkpoint, kNone},
    {'W', 22, "Påslått check-point", ED::Copy, {0, 112}, GD::Opaque, {0, 112}, PT::NeverTested, AT::NeverTested, R::ReachedCheckpoint, kNone},
    {'X', 23, "Trepanel", ED::Copy, {16, 112}, GD::Opaque, {16, 112}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'Y', 24, "Start", ED::Copy, {64, 16}, GD::None, kNoPos, PT::Blocks, AT::Blocks, R::Start, kNone},
    {'Z', 25, "Slutt", ED::And, {64, 64}, GD::Keyed, {64, 64}, PT::Finish, AT::Blocks, R::Finish, kNone},
    {'0', 26, "Spiker ", ED::Copy, {64, 112}, GD::Opaque, {64, 112}, PT::Hazard, AT::Passes, R::Hazard, kNone},
    {'1', 27, "Lava", ED::Copy, {0, 128}, GD::Opaque, {0, 128}, PT::Hazard, AT::Passes, R::Hazard, kNone},
    {'2', 28, "Full lava", ED::Copy, {16, 128}, GD::Opaque, {16, 128}, PT::Hazard, AT::Passes, R::Hazard, kNone},
    {'3', 29, "Lava med hoppede fiende", ED::None, kNoPos, GD::None, kNoPos, PT::Blocks, AT::Blocks, R::Spawner, Kind(ActorKind::LavaJumper)},
    {'4', 30, "Boks med ekstra-liv", ED::Copy, {16, 16}, GD::Opaque, {16, 16}, PT::Blocks, AT::Blocks, R::LifeBox, Kind(ActorKind::LifeMushroom)},
    {'5', kNoPalette, "", ED::Copy, {16, 16}, GD::Opaque, {16, 16}, PT::Blocks, AT::Blocks, R::HeartBox, Kind(ActorKind::HeartMushroom)},
    {'6', kNoPalette, "", ED::None, kNoPos, GD::Opaque, {48, 112}, PT::Blocks, AT::Blocks, R::Solid, kNone},
    {'7', kNoPalette, "", ED::None, kNoPos, GD::Opaque, {48, 128}, PT::Blocks, AT::Blocks, R::Solid, kNone},
}};
// clang-format on

constexpr std::array<const CellInfo*, 256> BuildIndex() {
    std::array<const CellInfo*, 256> index{};
    for (const CellInfo& info : kCatalogue) {
        index[static_cast<unsigned char>(info.code)] = &info;
    }
    return index;
}


constexpr int kLetterCount = 26;

} // namespace

// Every probe of the game looks cells up here, so the lookup is inline (Catalogue.h).
const std::array<const CellInfo*, 256> kCellIndex = BuildIndex();

const std::array<CellInfo, kCellCodeCount>& CellCatalogue() {
    return kCatalogue;
}

char PaletteCode(int index) {
    if (index < kLetterCount) {
        return static_cast<char>('A' + index);
    }
    return static_cast<char>('0' + (index - kLetterCount));
}


} // namespace plimbo
