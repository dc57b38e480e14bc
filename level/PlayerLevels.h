// The player's own level folder, for games installed where the player cannot write (the
// Debian packages' /usr/share/games/plimbo). Used by the game to find each LevelN.dat and by the
// editor to choose where it reads and saves.
//
// The rule is one for both programs: when the game folder can be written, only the game folder
// counts, exactly as before; when it cannot, the player's folder comes first (and is where the
// editor saves), and the game folder after it.
#pragma once

#include <string>

namespace plimbo {

// $XDG_DATA_HOME/plimbo/ when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/plimbo/;
// empty when neither is known. Always ends with a separator. Does not create anything.
std::string PlayerLevelFolder();

// True when the process may create and replace files in `folder` (a path text that may end
// with a separator; empty means the current folder).
bool FolderWritable(const std::string& folder);

// True when the player's folder is in use beside the game folder `gameFolder`: the game folder
// cannot be written and the player's folder is known.
bool UsesPlayerFolder(const std::string& gameFolder);

// The file the game reads for level `levelNo`: LevelN.dat in the player's folder when that
// folder is in use and holds a file of that name (of any kind: a broken one fails as usual; a
// link to nothing counts as missing), otherwise GameLevelPath(gameFolder, levelNo).
std::string FindGameLevel(const std::string& gameFolder, int levelNo);

// The file the editor opens for the typed `name` in its level folder text `levelFolder`
// (EditorLevelPath's): the player's NAME.dat when the player's folder is in use and holds it,
// otherwise EditorLevelPath(levelFolder, name).
std::string EditorOpenPath(const std::string& levelFolder, const std::string& name);

// The file the editor saves the typed `name` to: in the player's folder when it is in use,
// otherwise EditorLevelPath(levelFolder, name). Makes nothing: asking where a save would go
// ("would it replace a file?") must leave the disk as it was.
std::string EditorSaveTarget(const std::string& levelFolder, const std::string& name);

// EditorSaveTarget, with the player's folder made first when it is in use and missing: for the
// save that writes.
std::string EditorSavePath(const std::string& levelFolder, const std::string& name);

// Makes the player's folder and its parents (mode 0700 for new ones, as XDG asks). Returns
// false with errno set when that fails.
bool MakePlayerLevelFolder(const std::string& folder);

} // namespace plimbo
