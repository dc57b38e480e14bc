// The keys of a run, written as the headless runner's key script ("F KEYS" lines).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plimbo {

// The script's name of a set of KeyBit bits: "-" for none, else names joined by "+".
std::string KeyNames(unsigned keys);

class KeyPlan {
public:
    // From flip `flip` on, exactly `keys` (KeyBit bits) are down. Flips ascend; a step that
    // keeps the keys already held adds no line.
    void Hold(std::int64_t flip, unsigned keys);
    // Releases every key at `flip` with a line of its own, even when none is held: the last
    // line of a plan then tells where its run ends.
    void End(std::int64_t flip);
    // The flip of the last line, or -1 for an empty plan.
    std::int64_t LastFlip() const;
    // The script: each comment as a "# " line, then one line per change of keys.
    std::string ScriptText(const std::vector<std::string>& comments) const;

private:
    struct Step {
        std::int64_t flip = 0;
        unsigned keys = 0;
    };
    std::vector<Step> steps_;
};

} // namespace plimbo
