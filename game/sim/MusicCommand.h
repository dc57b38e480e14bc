// Reading the game's music command texts (`open "PATH"`, `play "PATH"`, `close "PATH"`), for
// any platform that plays the song.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

enum class MusicVerb { Open, Play, Close };

struct MusicCommand {
    MusicVerb verb = MusicVerb::Open;
    std::string path; // the song, without its quotes
    friend bool operator==(const MusicCommand&, const MusicCommand&) = default;
};

// The command in `text`: a verb (any case), one blank, then the song's path between double
// quotes and nothing after them; the path may hold quotes itself. Any other text is no
// command.
std::optional<MusicCommand> ParseMusicCommand(std::string_view text);

// The verb's word as the game writes it: "open", "play" or "close".
std::string_view MusicVerbWord(MusicVerb verb);

} // namespace plimbo
