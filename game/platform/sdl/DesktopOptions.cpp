// Reading the desktop's command-line options.
#include "game/platform/sdl/DesktopOptions.h"

#include "game/options/CommandLine.h"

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
    OptionArg arg(args, i);
    const std::string& option = arg.Name();
    if (option == kWindowOption) {
        arg.NoValue();
        options.windowed = true;
        return true;
    }
    if (option == kRecordOption) {
        options.recordPath = arg.Value();
        if (options.recordPath.empty()) {
            throw UsageError(option + " needs a file name");
        }
    } else if (option == kNoPauseOption) {
        arg.NoValue();
        options.pauseWhenAway = false;
    } else if (option == kMusicVolumeOption) {
        options.musicVolume = Volume(option, arg.Value());
    } else if (option == kEffectsVolumeOption) {
        options.effectsVolume = Volume(option, arg.Value());
    } else if (option == kPresentOption) {
        const std::string text = arg.Value();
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
