// The common ground of the platforms that show, play and wait for nothing (the headless
// runner and the level tools). No SDL: the level tools and a browser build run on it.
#pragma once

#include "game/platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plimbo {

// The seconds field of a clock that runs one second every 60 flips.
int VirtualClockSecond(std::int64_t flips);

// Derived classes give the keys, the clock and what a flip does. Texts come from the
// rasterizer `makeText` makes at the first Text() call: the TTF one where pictures are kept,
// a blank one where nobody looks at them.
class SilentPlatform : public Platform {
public:
    SilentPlatform(std::string gameFolder, TextMaker makeText);
    ~SilentPlatform() override;

    void Sleep(int ms) override;
    void Yield() override;

    void OpenDisplay() override;
    void HideWindow() override;
    void CloseDisplay() override;
    Surface LoadBitmap(const std::string& path) override;
    TextRasterizer& Text() override;

    void PlayEffectFile(const std::string& path, std::int32_t flags) override;
    void SendMusicCommand(const std::string& command) override;
    // No box: the failure handler's line on stderr and in the trace is the report.
    void ShowFailureBox(const std::string& text, const std::string& title) override;
    std::string GameFolder() override;

private:
    std::string folder_;
    TextMaker makeText_;
    std::unique_ptr<TextRasterizer> text_;
};

} // namespace plimbo
