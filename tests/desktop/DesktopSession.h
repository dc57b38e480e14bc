// Test helper: the real `plimbo` on the desktop inside a private Xvfb, driven with real key
// events (xdotool) and watched through its trace, the screen (ImageMagick's import) and
// /proc.
#pragma once

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/level/TempDir.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plimbo::test {

using namespace std::chrono_literals;

// A screenshot of the whole X screen, 0x00RRGGBB.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

class DesktopSession {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    DesktopSession();
    bool HasDisplay() const { return !x_.Display().empty(); }
    const std::string& Display() const { return x_.Display(); }

    // Starts plimbo with `args` (after --trace) and `env` added; audio goes to the disk
    // driver's file AudioFile() unless `env` says otherwise.
    void Start(const std::vector<std::string>& args, EnvChanges env = {});
    ChildProcess& Game() { return *game_; }

    // xdotool with `args`; true when it succeeded.
    bool Xdo(const std::vector<std::string>& args);
    // The first shown window whose title is exactly `name`, waiting up to `limit`.
    std::optional<std::string> FindWindow(const std::string& name,
                                          std::chrono::milliseconds limit = 15s);
    // Width and height of window `id`.
    std::optional<std::pair<int, int>> WindowSize(const std::string& id);
    // Gives window `id` the keyboard.
    void Focus(const std::string& id);
    // Sends the window manager's close request (WM_DELETE_WINDOW) to window `id`.
    void CloseWindow(const std::string& id);
    std::optional<Screenshot> Shoot();

    // The trace's complete lines so far.
    std::vector<std::string> TraceLines() const;
    // Waits until a line holding every one of `parts` is in the trace.
    bool WaitForTrace(const std::vector<std::string>& parts, std::chrono::milliseconds limit = 15s);
    // The flip number of the last frame written so far (-1 before the first).
    long long LastFrameFlip() const;
    // The game's user + system CPU time so far, all threads, in seconds.
    double CpuSeconds() const;

    std::string TracePath() const { return dir_.File("trace.jsonl"); }
    std::string AudioFile() const { return dir_.File("audio.raw"); }
    std::string OutputPath() const { return dir_.File("output.txt"); }
    std::string Output() const { return ReadBytes(OutputPath()); }
    const TempDir& Dir() const { return dir_; }

private:
    EnvChanges ToolEnv() const;

    TempDir dir_;
    XvfbServer x_;
    std::unique_ptr<ChildProcess> game_;
};

} // namespace plimbo::test
