// The names of the level files the editor can open, for completing a typed name.
#pragma once

#include <string>
#include <vector>

namespace plimbo {

// The names, without ".dat", of the regular files NAME.dat in the level folder text
// `levelFolder` (as the editor appends names to it; "" is the current folder) and, when it is
// in use, in the player's own level folder. Sorted, each once; a folder that cannot be read
// adds nothing. The ending is matched exactly, as the editor appends it.
std::vector<std::string> LevelNames(const std::string& levelFolder);

} // namespace plimbo
