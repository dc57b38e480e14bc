// Key sets and the names keys have in key scripts.
#include "game/keys/KeySet.h"

#include <array>

namespace plimbo {
namespace {

struct NamedKey {
    Key key;
    std::string_view name;
};

constexpr std::array<NamedKey, 6> kKeyNames{{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Escape, "Esc"},
    {Key::Return, "Return"},
}};

} // namespace

std::string KeySet::Text() const {
    if (Empty()) {
        return std::string(kNoKeysText);
    }
    std::string text;
    for (const NamedKey& k : kKeyNames) {
        if (Has(k.key)) {
            if (!text.empty()) {
                text += kKeyJoin;
            }
            text += k.name;
        }
    }
    return text;
}

std::optional<Key> KeyOfName(std::string_view name) {
    for (const NamedKey& k : kKeyNames) {
        if (k.name == name) {
            return k.key;
        }
    }
    return std::nullopt;
}

} // namespace plimbo
