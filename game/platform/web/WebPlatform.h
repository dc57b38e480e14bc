// The browser platform: the picture on the page's canvas, held to 60 pictures a second by
// timestamps, keys from the page, sounds and the failure box through the page. The game's
// blocking loops keep their shape: every wait gives the browser its turn (Asyncify).
#pragma once

#include "game/keys/KeyScript.h"
#include "game/sim/Platform.h"
#include "game/platform/pacer/FramePacer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {

class WebInput;
struct World;

struct WebOptions {
    std::string gameFolder; // where levels, sheets and sounds lie in the module's files
    std::string fontPath;   // the shipped font file
    // A key script replaces the live keys, and the clock then follows the flips, so a run on
    // the page replays exactly as the headless runner plays it.
    std::optional<KeyScript> keys;
};

// Made by the page's main for one game; the browser's main thread is its only user.
class WebPlatform final : public Platform {
public:
    explicit WebPlatform(WebOptions options);
    ~WebPlatform() override;

    bool KeyDown(Key key) override;
    int ClockSecond() override;
    // Gives the browser its turn for `ms` milliseconds. (Yield does nothing: the browser runs
    // its events at every Present and Sleep, which follow each yield.)
    void Sleep(int ms) override;
    // True once the page asked the game to end (a new level file was dropped).
    bool QuitRequested() override;
    void EnterInputContext(InputContext context) override;

    void OpenDisplay() override;
    // Waits for the picture's time, then draws it on the canvas. Counts as one flip.
    void Present(const Surface& backBuffer) override;
    void HideWindow() override;
    void CloseDisplay() override;
    TextRasterizer& Text() override;

    // Effects and the song are played by the page, decoded once when it loaded.
    void PlayEffectFile(const std::string& path, std::int32_t flags) override;
    void SendMusicCommand(const std::string& command) override;

    // The page's dialog; returns when the player closed it.
    void ShowFailureBox(const std::string& text, const std::string& title) override;
    std::string GameFolder() override;

    // The page's request to end the game (see QuitRequested).
    static void RequestQuit();

    // The game of the folder's levels whose progress the page keeps: at each picture in play
    // the page hears of a level it has not heard of yet. Not set for a --play game.
    void FollowProgress(const World* world) { progress_ = world; }

private:
    void ReportProgress();

    const World* progress_ = nullptr;
    int reportedLevel_ = 0;
    WebOptions options_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<WebInput> input_;
    FramePacer pacer_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace plimbo
