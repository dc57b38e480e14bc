// The desktop platform on SDL2: the game full screen (or in a window), paced to 60 pictures a
// second, with keyboard and gamepad, SDL2_mixer sound and a real failure box.
#pragma once

#include "game/keys/KeyRecording.h"
#include "game/keys/KeySet.h"
#include "game/sim/Platform.h"
#include "game/platform/sdl/DesktopOptions.h"
#include "game/platform/pacer/FramePacer.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace plimbo {

class SdlVideo;
class SdlInput;
class SdlSound;

// Made by main for a desktop run (no --headless); lives until the program ends.
std::unique_ptr<Platform> MakeDesktopPlatform(const DesktopOptions& options);

class SdlPlatform final : public Platform {
public:
    // Throws UsageError when the recording cannot be written.
    explicit SdlPlatform(DesktopOptions options);
    ~SdlPlatform() override;

    // Reads the keys of this picture: the first query after a picture is shown samples the
    // keyboard and the pads (pumping SDL's events), and every later query until the next
    // picture reads that sample, as a key script's line gives one set for a whole picture.
    bool KeyDown(Key key) override;
    int ClockSecond() override;
    void Sleep(int ms) override;
    void Yield() override;
    bool QuitRequested() override;
    void EnterInputContext(InputContext context) override;

    void OpenDisplay() override;
    // Shows the picture, held to one flip per 1/60 s (the display's vsync at 60 Hz, otherwise
    // a frame timer). In play, while the window is away (unless --no-pause), returns only when
    // it is back: the picture is shown dimmed under "Pause", the sound is held, and the clock
    // does not count the time away.
    void Present(const Surface& backBuffer) override;
    void HideWindow() override;
    void CloseDisplay() override;
    TextRasterizer& Text() override;

    // The flags are always "play at once, replacing the effect that plays".
    void PlayEffectFile(const std::string& path, std::int32_t flags) override;
    void SendMusicCommand(const std::string& command) override;

    // SDL's message box with the error icon and one OK, the game window hidden first.
    void ShowFailureBox(const std::string& text, const std::string& title) override;
    std::string GameFolder() override;

private:
    // Input and video live together, from OpenDisplay to CloseDisplay.
    void Pump();
    // The sound, opened on first use or after the first picture.
    SdlSound& Sound();
    void SwitchScreenAsAsked();
    void PauseWhileAway(const Surface& last);
    // Hands back the video subsystem the constructor started, once the window holds its own.
    void ReleaseEarlyVideo();

    DesktopOptions options_;
    std::string folder_;
    std::unique_ptr<TextRasterizer> text_;
    // The text rasteriser being made beside the display's start (fontconfig's set-up and the
    // menu's font); taken by the first Text().
    std::future<std::unique_ptr<TextRasterizer>> textSoon_;
    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlInput> input_;
    std::optional<FramePacer> pacer_;
    std::int64_t keysFlip_ = -1;    // the picture `keys_` was sampled in
    KeySet keys_;
    KeyRecording recording_;
    bool closeRecorded_ = false;
    InputContext context_ = InputContext::Menu;
    std::int64_t pausedNs_ = 0; // time spent paused, left out of the clock
    bool watchStopped_ = false; // Esc while a --input script plays
    bool earlyVideo_ = false;   // the constructor's start of SDL's video, until OpenDisplay
};

} // namespace plimbo
