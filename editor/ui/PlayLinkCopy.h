// Ctrl+Shift+C in the editor: the grid's play link on the clipboard.
#pragma once

#include "level/Grid.h"

#include <string>

namespace plimbo {

// The editor's settings (Qt's, for the user: ~/.config/Plimbo/Plimbomaker.conf on Linux) and
// the page address in them: `[web]` then `pageAddress=...`. Read, never written by the editor.
inline constexpr const char* kSettingsOrganisation = "Plimbo";
inline constexpr const char* kSettingsApplication = "Plimbomaker";
inline constexpr const char* kPageAddressKey = "web/pageAddress";

// The page address the settings name, or kDefaultPageAddress.
std::string SettingsPageAddress();

// Puts the link that plays `grid` (as it would be saved) on the page of SettingsPageAddress()
// on the clipboard, and returns it. Needs the running QGuiApplication.
std::string CopyPlayLink(const Grid& grid);

} // namespace plimbo
