// The level search's platform: held keys, a clock that follows the flips, no output.
#include "tools/levelsearch/SearchPlatform.h"

#include "game/platform/BitmapLoader.h"
#include "game/platform/TtfTextRasterizer.h"

namespace plimbo {
namespace {

constexpr std::int64_t kFlipsPerSecond = 60;
constexpr std::int64_t kSecondsPerMinute = 60;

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

SearchPlatform::SearchPlatform(std::string gameFolder) : folder_(std::move(gameFolder)) {}

SearchPlatform::~SearchPlatform() = default;

bool SearchPlatform::KeyDown(Key key) {
    return (keys_ & BitOf(key)) != 0;
}

int SearchPlatform::ClockSecond() {
    const std::int64_t flips = flips_ != nullptr ? *flips_ : 0;
    return static_cast<int>((flips / kFlipsPerSecond) % kSecondsPerMinute);
}

void SearchPlatform::Sleep(int) {}

void SearchPlatform::Yield() {}

void SearchPlatform::OpenDisplay() {}

void SearchPlatform::Present(const Surface& backBuffer) {
    if (keepPictures_) {
        lastPicture_ = backBuffer;
    }
}

void SearchPlatform::HideWindow() {}

void SearchPlatform::CloseDisplay() {}

Surface SearchPlatform::LoadBitmap(const std::string& path) {
    return LoadBitmapFile(path);
}

TextRasterizer& SearchPlatform::Text() {
    if (!text_) {
        text_ = std::make_unique<TtfTextRasterizer>();
    }
    return *text_;
}

void SearchPlatform::PlayEffectFile(const std::string&, std::int32_t) {}

void SearchPlatform::SendMusicCommand(const std::string&) {}

void SearchPlatform::ShowFailureBox(const std::string&, const std::string&) {}

std::string SearchPlatform::GameFolder() {
    return folder_;
}

} // namespace plimbo
