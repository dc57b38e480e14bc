// The common ground of the platforms that show, play and wait for nothing (the headless
// runner and the level tools). No SDL: the level tools and a browser build run on it.
#pragma once

#include "game/sim/Platform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plimbo {

// The seconds field of a clock that runs one second every 60 flips.
int VirtualClockSecond(std::int64_t flips);

// Derived classes give the keys, the clock and what a flip does; the rest is the platform's
// default (nothing shown, played or waited for). Texts come from the rasterizer `makeText`
// makes at the first Text() call: the TTF one where pictures are kept, a blank one where
// nobody looks at them.
class SilentPlatform : public Platform {
public:
    SilentPlatform(std::string gameFolder, TextMaker makeText);
    ~SilentPlatform() override;

    TextRasterizer& Text() override;
    std::string GameFolder() override;

private:
    std::string folder_;
    TextMaker makeText_;
    std::unique_ptr<TextRasterizer> text_;
};

} // namespace plimbo
