// A set of the game's keys: what is down during one picture. Key scripts and the desktop's
// recordings write one per line, as "-" (none) or key names joined by "+".
#pragma once

#include "game/sim/Platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

inline constexpr std::string_view kNoKeysText = "-";
inline constexpr char kKeyJoin = '+';

class KeySet {
public:
    bool Has(Key key) const { return (bits_ & Bit(key)) != 0; }
    void Add(Key key) { bits_ |= Bit(key); }
    bool Empty() const { return bits_ == 0; }
    friend bool operator==(const KeySet&, const KeySet&) = default;

    // "-" for none, otherwise the names in the order of the key-name table, joined by "+".
    std::string Text() const;

private:
    static constexpr unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }
    unsigned bits_ = 0;
};

// The key a script names `name` (Left Right Up Down Esc Return, exact case), or nothing.
std::optional<Key> KeyOfName(std::string_view name);

} // namespace plimbo
