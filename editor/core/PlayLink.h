// The link that plays a level on the browser page: PAGE#level=DATA, DATA being the level
// file's bytes compressed with raw deflate (zlib's, no header) and written in base64url
// without "=" padding. The page reads the same form (page/levelLink.js).
#pragma once

#include "level/Grid.h"

#include <string>
#include <string_view>

namespace plimbo {

// Where `./run.sh --web` serves the page.
inline constexpr const char* kDefaultPageAddress = "http://127.0.0.1:8000/";

// DATA for the level file `fileBytes`.
std::string LevelLinkData(std::string_view fileBytes);

// The link to the page at `pageAddress` (anything after a "#" in it is dropped) that plays
// `grid` as the editor would save it.
std::string PlayLink(const std::string& pageAddress, const Grid& grid);

} // namespace plimbo
