// The names of the level files the editor can open, for completing a typed name.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plimbo {

// The names, without ".dat", of the regular files NAME.dat in the level folder text
// `levelFolder` (as the editor appends names to it; "" is the current folder) and, when it is
// in use, in the player's own level folder. Sorted, each once; a folder that cannot be read
// adds nothing. The ending is matched exactly, as the editor appends it.
std::vector<std::string> LevelNames(const std::string& levelFolder);

// Why the editor will not save under `name`, or nothing when it may: an empty name (the file
// ".dat", hidden), a "/" or "\" (another folder), a leading "." (hidden, or "../" above the
// folder), a control byte. The text is the refusal box's.
std::optional<std::string> RefusedLevelName(const std::string& name);

} // namespace plimbo
