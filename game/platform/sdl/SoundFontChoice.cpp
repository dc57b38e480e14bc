// Finding an installed General MIDI soundfont.
#include "game/platform/sdl/SoundFontChoice.h"

#include <string_view>

namespace plimbo {
namespace {

constexpr char kListSeparator = ';';

bool AnyExists(std::string_view list, const std::function<bool(const std::string&)>& exists) {
    while (!list.empty()) {
        const std::size_t end = list.find(kListSeparator);
        const std::string_view item = list.substr(0, end);
        if (!item.empty() && exists(std::string(item))) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

std::optional<std::string> ChooseSoundFont(const char* current,
                                           const std::function<bool(const std::string&)>& exists) {
    if (current != nullptr && AnyExists(current, exists)) {
        return std::nullopt;
    }
    for (const char* candidate : kSoundFontCandidates) {
        if (exists(candidate)) {
            return std::string(candidate);
        }
    }
    return std::nullopt;
}

} // namespace plimbo
