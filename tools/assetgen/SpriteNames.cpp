// The name table of the sheet's sprites.
#include "SpriteNames.h"

#include <array>

namespace plimbo {

namespace {
// clang-format off
constexpr std::array kSprites{
    NamedSprite{"PlayerRight", sprite::kPlayerRight},
    NamedSprite{"PlayerLeft", sprite::kPlayerLeft},
    NamedSprite{"PlayerBlinkRight", sprite::kPlayerBlinkRight},
    NamedSprite{"PlayerBlinkLeft", sprite::kPlayerBlinkLeft},
    NamedSprite{"CoinIcon", sprite::kCoinIcon},
    NamedSprite{"HeartEmpty", sprite::kHeartEmpty},
    NamedSprite{"HeartFull", sprite::kHeartFull},
    NamedSprite{"DuckLeft", sprite::kDuckLeft},
    NamedSprite{"DuckRight", sprite::kDuckRight},
    NamedSprite{"Shell", sprite::kShell},
    NamedSprite{"WalkingMushroom", sprite::kWalkingMushroom},
    NamedSprite{"MetalDuckLeft", sprite::kMetalDuckLeft},
    NamedSprite{"MetalDuckRight", sprite::kMetalDuckRight},
    NamedSprite{"MetalShell", sprite::kMetalShell},
    NamedSprite{"GrowMushroom", sprite::kGrowMushroom},
    NamedSprite{"PoisonMushroom", sprite::kPoisonMushroom},
    NamedSprite{"LavaJumperRising", sprite::kLavaJumperRising},
    NamedSprite{"LavaJumperFalling", sprite::kLavaJumperFalling},
    NamedSprite{"LifeMushroom", sprite::kLifeMushroom},
    NamedSprite{"HeartMushroom", sprite::kHeartMushroom},
    NamedSprite{"Flag", sprite::kFlag},
};
// clang-format on
} // namespace

std::span<const NamedSprite> NamedSprites() {
    return kSprites;
}

const NamedSprite* FindSprite(std::string_view name) {
    for (const NamedSprite& s : kSprites) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace plimbo
