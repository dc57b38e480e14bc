// The services the game asks of the machine: keys, clock, pauses, the picture, text, sound,
// the failure box and the program's folder. Implemented headless (tests, replays), on SDL2
// (the desktop) and in the browser. No SDL type crosses this interface.
#pragma once

#include "game/sim/BitmapLoader.h"
#include "game/sim/render/TextRasterizer.h"
#include "level/LevelFile.h"
#include "pixels/Surface.h"

#include <cstdint>
#include <string>

namespace plimbo {

// The keys the game reads. Polled: a key is down while it is held.
enum class Key { Escape, Left, Up, Right, Down, Return };

// Where the game is: in its menu or playing. A gamepad's jump button means Return in the
// menu and Up in play.
enum class InputContext { Menu, Play };

// Called by the game's single thread only. Every method returns at once unless it says so.
// What a platform without a window, speaker or wait (headless) does is the default: nothing,
// and sheets read from the files themselves.
class Platform {
public:
    virtual ~Platform() = default;

    // --- input and time ---
    // The live state of a key at the moment of the call.
    virtual bool KeyDown(Key key) = 0;
    // The seconds field (0..59) of the time of day.
    virtual int ClockSecond() = 0;
    // Waits `ms` milliseconds (headless: takes no time).
    virtual void Sleep(int /*ms*/) {}
    // Lets the window system run: events are pumped here (headless: nothing).
    virtual void Yield() {}
    // True once the player closed the window: the game then ends as "End" does, through
    // QuitGame, at the next menu pass or play frame.
    virtual bool QuitRequested() { return false; }
    // Called by MenuLoop as it opens and by RunGame as play begins (new game or resume).
    virtual void EnterInputContext(InputContext) {}

    // --- display ---
    // Takes the screen for a 640 x 480 picture. Throws StartupError when there is none.
    virtual void OpenDisplay() {}
    // Makes `backBuffer` visible and paces the game (desktop: 60 pictures a second). Counts
    // as one flip.
    virtual void Present(const Surface& backBuffer) = 0;
    // Whether anyone looks at the pixels of the picture that flip `flip` makes visible (a
    // screen shows every one; the headless runner writes only its shots). The game draws every
    // frame either way, meeting every failure its drawing can meet, but paints only the
    // pictures that are looked at.
    virtual bool LooksAtPicture(std::int64_t /*flip*/) const { return true; }
    // Whether the back buffer is read anywhere but in Present (a test that looks at it between
    // two drawing calls). Where it is not, the game keeps each picture's drawing and paints the
    // picture whole before Present.
    virtual bool ReadsPicturesWhileDrawn() const { return false; }
    // Hides the game window (before the failure box).
    virtual void HideWindow() {}
    // Gives the screen back (QuitGame).
    virtual void CloseDisplay() {}
    // Loads a BMP file as a 32-bit surface. Throws StartupError naming the file on failure.
    virtual Surface LoadBitmap(const std::string& path) { return LoadBitmapFile(path); }
    // Text measuring and rendering.
    virtual TextRasterizer& Text() = 0;

    // --- sound ---
    // Plays the WAV at `path` at once, replacing any effect that plays. Failures are ignored.
    virtual void PlayEffectFile(const std::string& /*path*/, std::int32_t /*flags*/) {}
    // A whole music command text: `open "DIR/bomber.mid"`, `play "..."`, `close "..."`.
    // Failures are ignored.
    virtual void SendMusicCommand(const std::string& /*command*/) {}

    // --- failures and files ---
    // Reads the level file at `path` into `grid`, as ReadLevel (level/LevelFile.h) does with
    // `hook`, failures and all. The level search's platform reads a file once and keeps its
    // bytes, as it starts one level thousands of times.
    virtual void ReadLevelFile(const std::string& path, Grid& grid, const CellHook& hook) {
        ReadLevel(path, grid, hook);
    }
    // Shows `text` under `title` with the stop icon and one OK; returns when it is closed.
    // Headless there is no box: the failure handler's line on stderr and in the trace is the
    // report.
    virtual void ShowFailureBox(const std::string& /*text*/, const std::string& /*title*/) {}
    // The folder levels, sheets and sounds are read from, with no separator at its end.
    virtual std::string GameFolder() = 0;

    // --- the game's count of pictures ---
    // Set by the Game this platform serves (its constructor): `flips` is the game's one count
    // of flips, read by the platforms whose keys, clock, shots or recording follow the
    // pictures, only while that game runs. The game counts a flip before it calls Present.
    void FollowFlips(const std::int64_t* flips) { flips_ = flips; }

protected:
    // Flips completed so far; 0 before a game follows.
    std::int64_t Flips() const { return flips_ != nullptr ? *flips_ : 0; }

private:
    const std::int64_t* flips_ = nullptr;
};

} // namespace plimbo
