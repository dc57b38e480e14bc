// Platform services that do nothing visible.
#include "game/platform/SilentPlatform.h"

#include "game/platform/BitmapLoader.h"

namespace plimbo {
namespace {

constexpr std::int64_t kFlipsPerSecond = 60;
constexpr std::int64_t kSecondsPerMinute = 60;

} // namespace

int VirtualClockSecond(std::int64_t flips) {
    return static_cast<int>((flips / kFlipsPerSecond) % kSecondsPerMinute);
}

SilentPlatform::SilentPlatform(std::string gameFolder, TextMaker makeText)
    : folder_(std::move(gameFolder)), makeText_(std::move(makeText)) {}

SilentPlatform::~SilentPlatform() = default;

void SilentPlatform::Sleep(int) {}

void SilentPlatform::Yield() {}

void SilentPlatform::OpenDisplay() {}

void SilentPlatform::HideWindow() {}

void SilentPlatform::CloseDisplay() {}

Surface SilentPlatform::LoadBitmap(const std::string& path) {
    return LoadBitmapFile(path);
}

TextRasterizer& SilentPlatform::Text() {
    if (!text_) {
        text_ = makeText_();
    }
    return *text_;
}

void SilentPlatform::PlayEffectFile(const std::string&, std::int32_t) {}

void SilentPlatform::SendMusicCommand(const std::string&) {}

void SilentPlatform::ShowFailureBox(const std::string&, const std::string&) {}

std::string SilentPlatform::GameFolder() {
    return folder_;
}

} // namespace plimbo
