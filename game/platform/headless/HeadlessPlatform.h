// The platform without a window, audio device or waiting: for tests, replays and tools.
// Time is virtual: the clock follows the flips, so a run replays exactly.
#pragma once

#include "game/keys/KeyScript.h"
#include "game/platform/silent/SilentPlatform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {

struct HeadlessOptions {
    std::string gameDir; // empty: the program's folder
    KeyScript keys;
    // The run ends right after this flip (Present throws ProgramEnd{0}).
    std::optional<std::int64_t> lastFlip;
    // Flip number -> BMP path of the picture that flip makes visible.
    std::map<std::int64_t, std::string> shots;
    // Makes the text rasterizer; empty: MakeHeadlessText.
    TextMaker makeText;
    // Paint every picture, as a screen does (the drawing benchmarks); otherwise only the
    // shots' pictures are painted.
    bool paintEveryPicture = false;
};

// The headless runner's own texts, supplied by the build: the desktop's TTF texts (so
// pictures match the desktop's), or in the browser build the shipped font file's.
std::unique_ptr<TextRasterizer> MakeHeadlessText();

class HeadlessPlatform final : public SilentPlatform {
public:
    explicit HeadlessPlatform(HeadlessOptions options);
    ~HeadlessPlatform() override;

    bool KeyDown(Key key) override;
    // (f div 60) mod 60, f being the flips completed so far.
    int ClockSecond() override;
    bool LooksAtPicture(std::int64_t flip) const override;
    // Counts the flip, writes its shot if one was asked for, and ends a --frames run.
    void Present(const Surface& backBuffer) override;

    // Before the first frame: why a shot's file cannot be created (its folder missing or not
    // writable), or empty when every one can. Creates nothing that was not there.
    static std::string ShotProblem(const HeadlessOptions& options);
    // At the end: one line for every shot that failed to write or was never reached.
    std::vector<std::string> LostShots() const;

private:
    HeadlessOptions options_;
    std::vector<std::string> failedShots_;
};

} // namespace plimbo
