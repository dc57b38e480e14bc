// The folder and the texts of the platforms that show nothing.
#include "game/platform/silent/SilentPlatform.h"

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

TextRasterizer& SilentPlatform::Text() {
    if (!text_) {
        text_ = makeText_();
    }
    return *text_;
}

std::string SilentPlatform::GameFolder() {
    return folder_;
}

} // namespace plimbo
