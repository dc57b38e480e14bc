// Reading the desktop's command-line options.
#include "game/platform/sdl/DesktopOptions.h"

#include "game/CommandLine.h"

#include <charconv>

namespace plimbo {
namespace {

constexpr std::string_view kRecordOption = "--record";
constexpr std::string_view kNoPauseOption = "--no-pause";
constexpr std::string_view kMusicVolumeOption = "--music-volume";
constexpr std::string_view kEffectsVolumeOption = "--effects-volume";
constexpr std::string_view kPresentOption = "--present";

int Volume(const std::string& option, const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 ||
        v > kMaxVolume) {
        throw UsageError(option + ": \"" + text + "\" is not a number from 0 to " +
                         std::to_string(kMaxVolume));
    }
    return v;
}

} // namespace

bool ReadDesktopOption(const std::vector<std::string>& args, std::size_t& i,
                       DesktopOptions& options) {
    const std::string& arg = args[i];
    const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string option = arg.substr(0, eq);
    const bool hasInlineValue = eq != std::string::npos;
    auto value = [&]() -> std::string {
        if (hasInlineValue) {
            return arg.substr(eq + 1);
        }
        if (i + 1 >= args.size()) {
            throw UsageError(option + " needs a value");
        }
        return args[++i];
    };
    auto noValue = [&] {
        if (hasInlineValue) {
            throw UsageError(option + " takes no value");
        }
    };
    if (option == kWindowOption) {
        noValue();
        options.windowed = true;
        return true;
    }
    if (option == kRecordOption) {
        options.recordPath = value();
        if (options.recordPath.empty()) {
            throw UsageError(option + " needs a file name");
        }
    } else if (option == kNoPauseOption) {
        noValue();
        options.pauseWhenAway = false;
    } else if (option == kMusicVolumeOption) {
        options.musicVolume = Volume(option, value());
    } else if (option == kEffectsVolumeOption) {
        options.effectsVolume = Volume(option, value());
    } else if (option == kPresentOption) {
        const std::string text = value();
        const auto choice = ParsePresentChoice(text);
        if (!choice) {
            throw UsageError(option + ": \"" + text + "\" is neither gl nor surface");
        }
        options.present = *choice;
    } else {
        return false;
    }
    options.desktopOnly.push_back(option);
    return true;
}

} // namespace plimbo
