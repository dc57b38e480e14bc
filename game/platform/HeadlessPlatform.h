// The platform without a window, audio device or waiting: for tests, replays and tools.
// Time is virtual: the clock follows the flips, so a run replays exactly.
#pragma once

#include "game/platform/KeyScript.h"
#include "game/platform/Platform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plimbo {

struct HeadlessOptions {
    std::string gameDir; // empty: the program's folder
    KeyScript keys;
    // The run ends right after this flip (Present throws ProgramEnd{0}).
    std::optional<std::int64_t> lastFlip;
    // Flip number -> BMP path of the picture that flip makes visible.
    std::map<std::int64_t, std::string> shots;
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options);
    ~HeadlessPlatform() override;

    bool KeyDown(Key key) override;
    // (f div 60) mod 60, f being the flips completed so far.
    int ClockSecond() override;
    void Sleep(int ms) override;
    void Yield() override;

    void OpenDisplay() override;
    // Counts the flip, writes its shot if one was asked for, and ends a --frames run.
    void Present(const Surface& backBuffer) override;
    void HideWindow() override;
    void CloseDisplay() override;
    Surface LoadBitmap(const std::string& path) override;
    TextRasterizer& Text() override;

    void PlayEffectFile(const std::string& path, std::int32_t flags) override;
    void SendMusicCommand(const std::string& command) override;

    // No box: the failure handler's line on stderr and in the trace is the report.
    void ShowFailureBox(const std::string& text, const std::string& title) override;
    std::string GameFolder() override;

    std::int64_t Flips() const { return flips_; }

private:
    HeadlessOptions options_;
    std::string folder_;
    std::int64_t flips_ = 0;
    std::unique_ptr<TextRasterizer> text_;
};

} // namespace plimbo
