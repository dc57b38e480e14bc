// The scratch game of the level check, and its export to the page.
#include "game/platform/web/LevelCheck.h"

#include "base/Failure.h"
#include "game/platform/silent/SilentPlatform.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/sim/render/BlankText.h"

#include <emscripten.h>

namespace plimbo {
namespace {

constexpr const char* kLineWord = "line ";

// No keys, no clock, nothing shown: the level start reads, converts and draws its first
// picture (meeting any failure that drawing meets) into a back buffer nobody looks at. Texts
// measure nothing; they only place pixels.
class CheckPlatform final : public SilentPlatform {
public:
    explicit CheckPlatform(std::string folder) : SilentPlatform(std::move(folder), MakeBlankText) {}
    bool KeyDown(Key) override { return false; }
    int ClockSecond() override { return 0; }
    void Present(const Surface&) override {}
};

} // namespace

std::string LevelProblem(const std::string& path, const std::string& gameFolder) {
    CheckPlatform platform(gameFolder);
    Game g(platform);
    g.playFile = path;
    try {
        InitScreen(g);
        NewGameReset(g);
        StartLevel(g, g.world.LevelNo);
    } catch (...) {
        const HandledFailure f = CurrentFailure();
        const std::string message = FailureMessage(f.number, f.text);
        // The page names the file itself; its path here is the check's own.
        return f.line > 0 ? WithDetail(message, kLineWord + std::to_string(f.line)) : message;
    }
    return {};
}

} // namespace plimbo

// The page's question before it replaces a game: the problem of the level at `path`, or "".
// The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plimbo_level_problem(const char* path,
                                                                 const char* gameFolder) {
    static std::string answer;
    answer = plimbo::LevelProblem(path, gameFolder);
    return answer.c_str();
}
