// The check of a proof: the keys played through the headless runner's platform (key script,
// virtual clock, real text and pictures) and the game's own road into play and frame loop.
// Links the headless platform, so it sits beside the search library, not in it.
#pragma once

#include "prove/search/LevelProof.h"

#include <cstdint>
#include <string>

namespace plimbo {

// Plays `keys` (a headless key script) on request's level and start cell as
// `plimbo --headless --play FILE --input KEYS` does, and tells whether the level was finished
// by flip `lastFlip`.
bool ReplayFinishes(const ProofRequest& level, const std::string& keys, std::int64_t lastFlip);

// ReplayFinishes on `level`, as a ProofRequest::check.
std::function<bool(const std::string&, std::int64_t)> HeadlessCheck(const ProofRequest& level);

} // namespace plimbo
