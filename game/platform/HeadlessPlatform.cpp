// The headless platform: virtual clock, scripted keys, pictures written to BMP on request.
#include "game/platform/HeadlessPlatform.h"

#include "game/ProgramOutcome.h"
#include "level/Paths.h"
#include "pixels/BmpFile.h"

#include <iostream>

namespace plimbo {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : SilentPlatform(options.gameDir.empty() ? ProgramFolder() : options.gameDir,
                     options.makeText ? options.makeText : TextMaker(MakeHeadlessText)),
      options_(std::move(options)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::KeyDown(Key key) {
    return options_.keys.Down(key, Flips());
}

int HeadlessPlatform::ClockSecond() {
    return VirtualClockSecond(Flips());
}

void HeadlessPlatform::Present(const Surface& backBuffer) {
    const auto shot = options_.shots.find(Flips());
    if (shot != options_.shots.end() && !WriteBmpFile(shot->second, backBuffer)) {
        std::cerr << "plimbo: cannot write the picture " << shot->second << std::endl;
    }
    if (options_.lastFlip && Flips() >= *options_.lastFlip) {
        throw ProgramEnd{0};
    }
}

} // namespace plimbo
