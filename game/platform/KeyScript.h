// The headless runner's key script: which keys are down after how many flips.
#pragma once

#include "game/platform/KeySet.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// A script that cannot be read; `what()` names the line.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lines "F KEYS", F ascending: from the moment F flips are complete, exactly KEYS are down,
// until the next line takes over. KEYS is "-" (none) or names joined by "+" from Left Right
// Up Down Esc Return. "#" starts a comment; blank lines are ignored. No key is down before the
// first line.
class KeyScript {
public:
    KeyScript() = default;

    // Throws KeyScriptError naming `source` and the line of the first fault.
    static KeyScript Parse(std::string_view text, const std::string& source);
    // Reads and parses the file; throws KeyScriptError when it cannot be read.
    static KeyScript Load(const std::string& path);

    // The keys down once `flips` flips are complete.
    KeySet Keys(std::int64_t flips) const;
    // Whether `key` is down once `flips` flips are complete.
    bool Down(Key key, std::int64_t flips) const { return Keys(flips).Has(key); }

private:
    struct Step {
        std::int64_t from = 0;
        KeySet keys;
    };
    std::vector<Step> steps_;
};

} // namespace plimbo
