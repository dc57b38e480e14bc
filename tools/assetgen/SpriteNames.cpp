// The name table of the sheet's sprites.
#include "tools/assetgen/SpriteNames.h"

#include "level/ActorKinds.h"

#include <array>
#include <vector>

namespace plimbo {

namespace {
// clang-format off
constexpr std::array kBeforeActors{
    NamedSprite{"PlayerRight", sprite::kPlayerRight},
    NamedSprite{"PlayerLeft", sprite::kPlayerLeft},
    NamedSprite{"PlayerBlinkRight", sprite::kPlayerBlinkRight},
    NamedSprite{"PlayerBlinkLeft", sprite::kPlayerBlinkLeft},
    NamedSprite{"CoinIcon", sprite::kCoinIcon},
    NamedSprite{"HeartEmpty", sprite::kHeartEmpty},
    NamedSprite{"HeartFull", sprite::kHeartFull},
};
constexpr std::array kAfterActors{
    NamedSprite{"Flag", sprite::kFlag},
};
// clang-format on

// The sprites above, with the pictures of every actor kind between them in kind order.
std::vector<NamedSprite> AllSprites() {
    std::vector<NamedSprite> all(kBeforeActors.begin(), kBeforeActors.end());
    for (const ActorKindInfo& kind : ActorKinds()) {
        for (const ActorPicture& picture : kind.pictures) {
            if (picture.name != nullptr) {
                all.push_back(NamedSprite{picture.name, picture.rect});
            }
        }
    }
    all.insert(all.end(), kAfterActors.begin(), kAfterActors.end());
    return all;
}

} // namespace

std::span<const NamedSprite> NamedSprites() {
    static const std::vector<NamedSprite> sprites = AllSprites();
    return sprites;
}

const NamedSprite* FindSprite(std::string_view name) {
    for (const NamedSprite& s : NamedSprites()) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace plimbo
