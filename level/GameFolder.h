// Where the programs find the game's folder: the sheets, sounds, song and shipped levels.
//
// Two layouts are in use. A game folder (the staged build/game/, a `cmake --install` of one's
// own) holds the programs and the data together, the editor in its sub-folder. A system
// install (the Debian packages) puts the programs in <prefix>/games/ and the data in
// <prefix>/share/games/plimbo/. The rule is the same for the game, the prover and the editor:
// a folder that holds the tile sheet is the game folder; otherwise the system install's data
// folder next to the programs is, when it holds the sheet; otherwise the folder first tried
// stays the answer, so whatever is missing is reported there as before.
#pragma once

#include <string>

namespace plimbo {

// True when `folder` (a path text, with or without a separator at its end) holds the game's
// tile sheet, which is what marks a game folder.
bool HoldsGameData(const std::string& folder);

// The system install's data folder for programs in `programFolder`, lexically normal and
// without a separator at its end ("/usr/games" gives "/usr/share/games/plimbo").
std::string InstalledDataFolder(const std::string& programFolder);

// The game folder of the game and the prover, whose programs are in `programFolder`
// (ProgramFolder()): `programFolder` itself when it holds the data, else the install's data
// folder when that does, else `programFolder`. No separator at its end.
std::string GameFolderFor(const std::string& programFolder);

// The editor's level folder text (as GetPath gives it, ending with a separator) for an editor
// in `editorFolder`: the folder above it when that holds the data (the editor in its
// sub-folder), else the install's data folder when that does (the editor beside the game in
// <prefix>/games/), else GetPath(editorFolder).
std::string EditorGameFolderText(const std::string& editorFolder);

} // namespace plimbo
