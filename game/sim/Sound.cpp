// The effects and the song's command texts.
#include "game/sim/Plimbo.h"
#include "base/Paths.h"

namespace plimbo {
namespace {

constexpr const char* kSongFile = "bomber.mid";
constexpr char kQuote = '"';

} // namespace

void PlayEffect(Game& g, const std::string& fileName, std::int32_t flags) {
    // A failure here costs at most the sound: nothing may reach the failure handler.
    try {
        if (!g.world.SoundOn.IsTrue()) {
            return;
        }
        const std::string path = g.platform.GameFolder() + kPathSeparator + fileName;
        g.trace.Effect(g.flips, fileName);
        g.platform.PlayEffectFile(path, flags);
    } catch (...) {
    }
}

void SendMusic(Game& g, const char* commandWord) {
    const std::string command = std::string(commandWord) + kQuote + g.platform.GameFolder() +
                                kPathSeparator + kSongFile + kQuote;
    g.trace.Music(g.flips, command);
    g.platform.SendMusicCommand(command);
}

} // namespace plimbo
