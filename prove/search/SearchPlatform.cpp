// The level search's platform: held keys, a clock that follows the flips, no output.
#include "prove/search/SearchPlatform.h"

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

int SearchPlatform::ClockSecond() {
    return VirtualClockSecond(Flips());
}

void SearchPlatform::Present(const Surface& backBuffer) {
    if (keepPictures_) {
        lastPicture_ = backBuffer;
    }
}

} // namespace plimbo
