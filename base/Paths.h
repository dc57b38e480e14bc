// Where each program finds its files: the program's folder, the editor's level folder, the
// game's level files.
#pragma once

#include <string>

namespace plimbo {

inline constexpr char kPathSeparator = '/';
inline constexpr const char* kLevelExtension = ".dat";

// The folder of the running executable (from /proc/self/exe, never the current folder), with
// no separator at its end except for the root "/". Empty when it cannot be found.
std::string ProgramFolder();

// The editor's level folder: `folder` up to and including its last separator, found from the
// end backwards ("/games/plimbo/Plimbomaker" gives "/games/plimbo/", "/" gives "/", a text
// with no separator gives "", so a bare name is resolved against the current folder).
std::string GetPath(const std::string& folder);

// The file the editor reads and writes for the typed name: GetPath text + name + ".dat",
// the name used exactly as typed.
std::string EditorLevelPath(const std::string& getPathText, const std::string& name);

// The game's level n: the program's folder + "/Level" + n + ".dat".
std::string GameLevelPath(const std::string& programFolder, int levelNo);

} // namespace plimbo
