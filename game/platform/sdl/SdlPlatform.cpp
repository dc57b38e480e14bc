// The desktop platform: SDL2 video, input and sound behind the game's platform interface.
#include "game/platform/sdl/SdlPlatform.h"

#include "game/options/CommandLine.h"
#include "game/sim/ProgramOutcome.h"
#include "game/sim/Screen.h"
#include "game/sim/BitmapLoader.h"
#include "game/platform/silent/SilentPlatform.h"
#include "game/platform/sdl/IconArt.h"
#include "game/platform/sdl/PausePicture.h"
#include "game/platform/sdl/SdlInput.h"
#include "game/platform/sdl/SdlSound.h"
#include "game/platform/sdl/SdlVideo.h"
#include "game/sim/render/Display.h"
#include "game/text/ttf/TtfTextRasterizer.h"
#include "base/Paths.h"
#include "level/GameFolder.h"
#include "sheet/SheetLayout.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace plimbo {
namespace {

constexpr int kLastSecond = 59;
// While paused the window is drawn again this often (it may be uncovered or resized) unless an
// event comes first.
constexpr int kPauseRedrawMs = 100;
constexpr int kWindowIconPx = 64;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::unique_ptr<Platform> MakeDesktopPlatform(const DesktopOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

SdlPlatform::SdlPlatform(DesktopOptions options)
    : options_(std::move(options)),
      folder_(options_.gameFolder.empty() ? GameFolderFor(ProgramFolder()) : options_.gameFolder) {
    // SDL's own handler would turn Ctrl+C into a window close; the terminal's signal should
    // end the program as it ends any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!options_.recordPath.empty() && !recording_.Open(options_.recordPath)) {
        throw UsageError("cannot write the recording " + options_.recordPath + ": " +
                         recording_.Problem());
    }
    SDL_Init(SDL_INIT_EVENTS);
    // The video subsystem is started here, before any other thread exists (see
    // StartVideoForKeys); the window's own start then finds it running. When it cannot start,
    // the window's start meets the same failure and reports it.
    earlyVideo_ = StartVideoForKeys();
    // Reading fontconfig's set-up and finding the menu's font take as long as opening the
    // window; they need nothing from SDL, so they run beside it. A font that cannot be found
    // is left for its first real use to report, as it would be without this.
    textSoon_ = std::async(std::launch::async, [] {
        auto text = std::make_unique<TtfTextRasterizer>();
        try {
            text->LineHeight(FontSpec{kMenuFontName, kMenuFontPoints});
        } catch (const RuntimeFailure&) {
        }
        return std::unique_ptr<TextRasterizer>(std::move(text));
    });
    // The audio device is opened after the first picture (Present): opening it can take a
    // tenth of a second or more, and nothing sounds before the menu shows.
}

SdlSound& SdlPlatform::Sound() {
    if (!sound_) {
        sound_ = std::make_unique<SdlSound>(options_.musicVolume, options_.effectsVolume);
    }
    return *sound_;
}

SdlPlatform::~SdlPlatform() {
    if (textSoon_.valid()) {
        try {
            textSoon_.get();
        } catch (...) {
            // Never taken, so never reported: the program ends before it drew a text.
        }
    }
    input_.reset();
    video_.reset();
    sound_.reset();
    text_.reset();
    SDL_Quit();
}

void SdlPlatform::SwitchScreenAsAsked() {
    while (input_->TakeScreenSwitch()) {
        video_->SwitchScreen();
    }
}

void SdlPlatform::Pump() {
    if (input_) {
        input_->Pump();
        SwitchScreenAsAsked();
    }
}

bool SdlPlatform::KeyDown(Key key) {
    if (!input_) {
        return false;
    }
    if (keysFlip_ != Flips()) {
        keys_ = input_->Sample();
        if (options_.script) {
            watchStopped_ = watchStopped_ || keys_.Has(Key::Escape);
            keys_ = options_.script->Keys(Flips());
        }
        keysFlip_ = Flips();
        recording_.Note(Flips(), keys_);
        SwitchScreenAsAsked();
    }
    return keys_.Has(key);
}

int SdlPlatform::ClockSecond() {
    if (options_.script) {
        return VirtualClockSecond(Flips());
    }
    // The clock stands still while play is paused: the song's cadence counts time played.
    const auto played = std::chrono::system_clock::now() - std::chrono::nanoseconds(pausedNs_);
    const std::time_t now = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(played));
    std::tm local{};
    localtime_r(&now, &local);
    return std::min(local.tm_sec, kLastSecond); // a leap second counts as the 59th
}

void SdlPlatform::Sleep(int ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void SdlPlatform::Yield() {
    Pump();
}

bool SdlPlatform::QuitRequested() {
    if (watchStopped_) {
        return true;
    }
    const bool quit = input_ && input_->QuitRequested();
    if (quit && !closeRecorded_) {
        closeRecorded_ = true;
        recording_.EndedByClose(Flips());
    }
    return quit;
}

void SdlPlatform::EnterInputContext(InputContext context) {
    context_ = context;
    if (input_) {
        input_->EnterContext(context);
    }
}

void SdlPlatform::OpenDisplay() {
    if (video_) {
        return;
    }
    try {
        video_ = std::make_unique<SdlVideo>(options_.windowed, kViewWidth, kViewHeight,
                                            options_.present);
    } catch (...) {
        ReleaseEarlyVideo();
        throw;
    }
    ReleaseEarlyVideo(); // the window holds the video subsystem from here on
    input_ = std::make_unique<SdlInput>();
    pacer_.emplace(video_->VsyncOn());
    try {
        const Surface sheet =
            LoadBitmapFile(folder_ + kPathSeparator + std::string(kTileSheetFile));
        video_->SetIcon(CutIcon(sheet, GameIconSprite(), kWindowIconPx));
    } catch (const StartupError&) {
        // No icon then; InitScreen reports the missing sheet itself.
    }
    Pump();
}

void SdlPlatform::ReleaseEarlyVideo() {
    if (earlyVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        earlyVideo_ = false;
    }
}

void SdlPlatform::Present(const Surface& backBuffer) {
    if (!video_) {
        return;
    }
    const std::int64_t wait = pacer_->WaitBeforePresent(NowNs());
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
    video_->Show(backBuffer);
    input_->Presented();
    pacer_->Presented(NowNs());
    if (!pacer_->UsesVsync()) {
        video_->TurnVsyncOff();
    }
    Sound(); // the first picture is on the screen: now the audio device
    if (options_.pauseWhenAway && context_ == InputContext::Play && input_->Away()) {
        PauseWhileAway(backBuffer);
    }
}

void SdlPlatform::PauseWhileAway(const Surface& last) {
    const std::int64_t from = NowNs();
    Sound().Pause();
    const Surface picture = PausePicture(last, Text());
    while (input_->Away() && !input_->QuitRequested()) {
        video_->Show(picture);
        SDL_WaitEventTimeout(nullptr, kPauseRedrawMs);
        Pump();
    }
    Sound().Resume();
    pausedNs_ += NowNs() - from;
}

void SdlPlatform::HideWindow() {
    if (video_) {
        video_->Hide();
    }
    Pump();
}

void SdlPlatform::CloseDisplay() {
    input_.reset();
    video_.reset();
    pacer_.reset();
}

TextRasterizer& SdlPlatform::Text() {
    if (!text_) {
        text_ = textSoon_.valid() ? textSoon_.get() : std::make_unique<TtfTextRasterizer>();
    }
    return *text_;
}

void SdlPlatform::PlayEffectFile(const std::string& path, std::int32_t) {
    Sound().PlayEffect(path);
}

void SdlPlatform::SendMusicCommand(const std::string& command) {
    Sound().Command(command);
}

void SdlPlatform::ShowFailureBox(const std::string& text, const std::string& title) {
    // A full-screen window would cover the box (a start-up failure comes before anyone hid it).
    HideWindow();
    // SDL shows the box from a forked copy of the program. A copy forked while the font
    // thread holds a lock (of the allocator, of fontconfig) would wait for it for ever, and
    // the program with it: the thread is let finish first.
    if (textSoon_.valid()) {
        textSoon_.wait();
    }
    // Without a display the box cannot show; the caller has written the text on stderr.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::string SdlPlatform::GameFolder() {
    return folder_;
}

} // namespace plimbo
