// Whether a level file can be played, found before the game in progress is given up for it.
#pragma once

#include <string>

namespace plimbo {

// Starts a new game of the level at `path` on a scratch game that shows, plays and waits for
// nothing: the very reading, load-time conversions and first picture a game makes of it, so
// a file that passes starts. `gameFolder` holds the sheets. Returns the failure as the game's failure box
// would word it ("Feil: 13, Type mismatch"), or empty when the level starts.
std::string LevelProblem(const std::string& path, const std::string& gameFolder);

} // namespace plimbo
