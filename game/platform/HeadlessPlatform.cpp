// The headless platform: virtual clock, scripted keys, pictures written to BMP on request.
#include "game/platform/HeadlessPlatform.h"

#include "game/Game.h"
#include "game/platform/BitmapLoader.h"
#include "game/platform/BmpWriter.h"
#include "game/platform/TtfTextRasterizer.h"
#include "level/Paths.h"

#include <iostream>

namespace plimbo {
namespace {

constexpr std::int64_t kFlipsPerSecond = 60;
constexpr std::int64_t kSecondsPerMinute = 60;

} // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(std::move(options)),
      folder_(options_.gameDir.empty() ? ProgramFolder() : options_.gameDir) {}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::KeyDown(Key key) {
    return options_.keys.Down(key, flips_);
}

int HeadlessPlatform::ClockSecond() {
    return static_cast<int>((flips_ / kFlipsPerSecond) % kSecondsPerMinute);
}

void HeadlessPlatform::Sleep(int) {}

void HeadlessPlatform::Yield() {}

void HeadlessPlatform::OpenDisplay() {}

void HeadlessPlatform::Present(const Surface& backBuffer) {
    ++flips_;
    const auto shot = options_.shots.find(flips_);
    if (shot != options_.shots.end() && !WriteBmpFile(shot->second, backBuffer)) {
        std::cerr << "plimbo: cannot write the picture " << shot->second << std::endl;
    }
    if (options_.lastFlip && flips_ >= *options_.lastFlip) {
        throw ProgramEnd{0};
    }
}

void HeadlessPlatform::HideWindow() {}

void HeadlessPlatform::CloseDisplay() {}

Surface HeadlessPlatform::LoadBitmap(const std::string& path) {
    return LoadBitmapFile(path);
}

TextRasterizer& HeadlessPlatform::Text() {
    if (!text_) {
        text_ = std::make_unique<TtfTextRasterizer>();
    }
    return *text_;
}

void HeadlessPlatform::PlayEffectFile(const std::string&, std::int32_t) {}

void HeadlessPlatform::SendMusicCommand(const std::string&) {}

void HeadlessPlatform::ShowFailureBox(const std::string&, const std::string&) {}

std::string HeadlessPlatform::GameFolder() {
    return folder_;
}

} // namespace plimbo
