// The level search's platform: held keys, a clock that follows the flips, no output.
#include "prove/search/SearchPlatform.h"

#include "base/ReadableFile.h"

namespace plimbo {
namespace {

unsigned BitOf(Key key) {
    switch (key) {
    case Key::Left:
        return kKeyLeft;
    case Key::Right:
        return kKeyRight;
    case Key::Up:
        return kKeyUp;
    case Key::Return:
        return kKeyReturn;
    case Key::Escape:
    case Key::Down:
        break;
    }
    return 0;
}

} // namespace

SearchPlatform::SearchPlatform(std::string gameFolder, TextMaker makeText)
    : SilentPlatform(std::move(gameFolder), std::move(makeText)) {}

SearchPlatform::~SearchPlatform() = default;

bool SearchPlatform::KeyDown(Key key) {
    return (keys_ & BitOf(key)) != 0;
}

void SearchPlatform::ReadLevelFile(const std::string& path, Grid& grid, const CellHook& hook) {
    if (keptPath_.empty() || path != keptPath_) {
        std::string bytes;
        FileProblem problem;
        if (!ReadWholeFile(path, kMaxKeptLevelBytes, bytes, problem)) {
            // Missing, unreadable, no plain file or too large: the game's own read says which,
            // or reads what it can.
            keptPath_.clear();
            ReadLevel(path, grid, hook);
            return;
        }
        keptPath_ = path;
        keptBytes_ = std::move(bytes);
    }
    ParseLevelFile(path, keptBytes_, grid, hook);
}

int SearchPlatform::ClockSecond() {
    return VirtualClockSecond(Flips());
}

void SearchPlatform::Present(const Surface& backBuffer) {
    if (keepPictures_) {
        lastPicture_ = backBuffer;
    }
}

} // namespace plimbo
