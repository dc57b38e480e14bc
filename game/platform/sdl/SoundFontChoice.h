// Which General MIDI soundfont the song is played with.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace plimbo {

// Where Debian and other systems install a General MIDI soundfont, best first:
// the system's chosen default, then the packages fluid-soundfont-gm and timgm6mb-soundfont.
inline constexpr std::array<const char*, 6> kSoundFontCandidates{
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
};

// The soundfont to hand to the mixer, or nothing to leave its choice alone. `current` is the
// mixer's own list (semicolon-separated, null when it has none); when one of its files exists,
// it stays. Otherwise the first candidate that exists, or nothing when none does (the song
// then stays silent).
std::optional<std::string> ChooseSoundFont(const char* current,
                                           const std::function<bool(const std::string&)>& exists);

} // namespace plimbo
