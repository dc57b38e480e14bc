// The actor-kind table itself.
#include "level/ActorKinds.h"

#include <iterator>

namespace plimbo {
namespace {

using F = ActorFamily;
using K = ActorKind;
using P = PickUp;
using S = Stomp;

constexpr int kStep = 8;
constexpr int kGrowMushroomStep = 7; // 8 / 1.2, rounded
constexpr int kNone = kNoPicture;
// One picture for every state.
constexpr std::array<int, kMostDrawnStates> kAlways{kNone, kNone, kNone};
// A walker's two pictures by its State: moving left, moving right.
constexpr std::array<int, kMostDrawnStates> kLeftRight{0, 1, kNone};

// clang-format off
constexpr std::array<ActorKindInfo, kActorKindCount> kKinds{{
    // kind, pictures, drawn by state, the picture of each state,
    // family, walk step, enemy, turns at others, stomp, becomes, pick-up,
    // editor: picture, under, label
    {K::Duck, {{{"DuckLeft", {32, 32}}, {"DuckRight", {16, 32}}}}, true, kLeftRight,
     F::Walker, kStep, true, true, S::Becomes, K::Shell, P::None,
     1, 0, "Setter inn en and"},
    {K::Shell, {{{"Shell", {65, 32, 15, 16}}}}, false, kAlways,
     F::Shell, 0, false, true, S::None, K::Shell, P::None,
     kNone, 0, nullptr},
    {K::WalkingMushroom, {{{"WalkingMushroom", {16, 48}}}}, false, kAlways,
     F::Walker, kStep, true, true, S::Dies, K::WalkingMushroom, P::None,
     0, 0, "Setter inn en gående-sopp "},
    {K::MetalDuck, {{{"MetalDuckLeft", {0, 64}}, {"MetalDuckRight", {48, 48}}}}, true, kLeftRight,
     F::Walker, kStep, true, true, S::Becomes, K::MetalShell, P::None,
     1, 0, "Setter inn en metall-and"},
    {K::MetalShell, {{{"MetalShell", {32, 64}}}}, false, kAlways,
     F::Shell, 0, false, true, S::None, K::MetalShell, P::None,
     kNone, 0, nullptr},
    {K::GrowMushroom, {{{"GrowMushroom", {16, 80}}}}, false, kAlways,
     F::Walker, kGrowMushroomStep, false, false, S::None, K::GrowMushroom, P::Heal,
     0, 0, nullptr},
    {K::PoisonMushroom, {{{"PoisonMushroom", {32, 112}}}}, false, kAlways,
     F::Walker, kStep, false, false, S::None, K::PoisonMushroom, P::Poison,
     0, 0, nullptr},
    // Resting in the lava it is not seen; rising, then falling.
    {K::LavaJumper, {{{"LavaJumperRising", {32, 128}}, {"LavaJumperFalling", {64, 128}}}}, true, {kNone, 0, 1},
     F::LavaJumper, 0, false, false, S::None, K::LavaJumper, P::None,
     0, '1', nullptr},
    {K::LifeMushroom, {{{"LifeMushroom", {16, 144}}}}, false, kAlways,
     F::Walker, kStep, false, true, S::None, K::LifeMushroom, P::ExtraLife,
     0, 0, nullptr},
    {K::HeartMushroom, {{{"HeartMushroom", {32, 144}}}}, false, kAlways,
     F::Walker, kStep, false, true, S::None, K::HeartMushroom, P::HeartSlot,
     0, 0, nullptr},
}};
// clang-format on

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InKindOrder(), "a row's place in the table is its Kind value");

} // namespace

const std::array<ActorKindInfo, kActorKindCount> kActorKindRows = kKinds;

} // namespace plimbo
