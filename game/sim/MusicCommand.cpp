// The three music command texts the game sends.
#include "game/sim/MusicCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace plimbo {
namespace {

constexpr char kQuote = '"';
constexpr char kBlank = ' ';

constexpr std::array<std::pair<std::string_view, MusicVerb>, 3> kVerbs{{
    {"open", MusicVerb::Open},
    {"play", MusicVerb::Play},
    {"close", MusicVerb::Close},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<MusicCommand> ParseMusicCommand(std::string_view text) {
    const std::size_t blank = text.find(kBlank);
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view word = text.substr(0, blank);
    const std::string_view quoted = text.substr(blank + 1);
    // The path is all between the first and the last quote: the game writes the folder as it
    // is, so a folder's own quote is part of it.
    if (quoted.size() < 2 || quoted.front() != kQuote || quoted.back() != kQuote) {
        return std::nullopt;
    }
    const std::string_view path = quoted.substr(1, quoted.size() - 2);
    if (path.empty()) {
        return std::nullopt;
    }
    for (const auto& [name, verb] : kVerbs) {
        if (SameLetters(word, name)) {
            return MusicCommand{verb, std::string(path)};
        }
    }
    return std::nullopt;
}

std::string_view MusicVerbWord(MusicVerb verb) {
    for (const auto& [name, v] : kVerbs) {
        if (v == verb) {
            return name;
        }
    }
    return {};
}

} // namespace plimbo
