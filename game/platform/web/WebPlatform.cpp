// The browser platform. The page's services are reached through `Module.page` (page.js).
#include "game/platform/web/WebPlatform.h"

#include "game/sim/MusicCommand.h"
#include "game/platform/silent/SilentPlatform.h"
#include "game/text/font/FontTextRasterizer.h"
#include "game/platform/web/WebInput.h"
#include "game/sim/World.h"
#include "game/sim/render/Display.h"

#include <algorithm>
#include <ctime>
#include <emscripten.h>

// clang-format off
EM_JS(void, plimbo_page_present, (const std::uint8_t* rgba, int size), {
    Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, size));
});
// The two waits that give the browser its turn. The game may end while it runs on from one
// (the page asked it to quit, the failure box was closed): exit() then throws its ExitStatus
// out of the wake-up, after onExit has told the page; it ends this run and nothing else, so it
// is not left to reach the console as an uncaught error.
EM_JS(void, plimbo_page_wait_until, (double dueMs), {
    Asyncify.handleSleep((wakeUp) => {
        Module.page.waitUntil(dueMs).then(() => {
            try { wakeUp(); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
        });
    });
});
EM_JS(void, plimbo_page_render_text, (const char* text, double pixels, int width, int height,
                                      int baseline, int origin, std::uint8_t* out), {
    const coverage = Module.page.renderText(UTF8ToString(text), pixels, width, height, baseline, origin);
    HEAPU8.set(coverage, out);
});
EM_JS(void, plimbo_page_effect, (const char* name), {
    Module.page.playEffect(UTF8ToString(name));
});
EM_JS(void, plimbo_page_music, (const char* verb, const char* name), {
    Module.page.music(UTF8ToString(verb), UTF8ToString(name));
});
EM_JS(void, plimbo_page_failure_box, (const char* title, const char* text), {
    const t = UTF8ToString(title);
    const x = UTF8ToString(text);
    Asyncify.handleSleep((wakeUp) => {
        Module.page.failureBox(t, x).then(() => {
            try { wakeUp(); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
        });
    });
});
EM_JS(void, plimbo_page_level_reached, (int level), {
    Module.page.levelReached(level);
});
EM_JS(void, plimbo_page_hide, (), {
    Module.page.hide();
});
// clang-format on

namespace plimbo {
namespace {

constexpr int kLastSecond = 59;
constexpr double kNanosPerMs = 1e6;
constexpr int kBytesPerPixel = 4;
constexpr std::uint8_t kOpaque = 255;

bool quitAsked = false;

std::int64_t NowNs() {
    return static_cast<std::int64_t>(emscripten_get_now() * kNanosPerMs);
}

// The file name at the end of `path`.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::uint8_t> PaintOnCanvas(const GlyphRequest& r) {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(r.width) *
                                       static_cast<std::size_t>(r.height));
    plimbo_page_render_text(r.text.c_str(), r.pixels, r.width, r.height, r.baseline, r.origin,
                            coverage.data());
    return coverage;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plimbo_request_quit() {
    WebPlatform::RequestQuit();
}

void WebPlatform::RequestQuit() {
    quitAsked = true;
}

WebPlatform::WebPlatform(WebOptions options)
    : options_(std::move(options)), pacer_(false),
      rgba_(static_cast<std::size_t>(kViewWidth) * kViewHeight * kBytesPerPixel, kOpaque) {
    quitAsked = false;
}

WebPlatform::~WebPlatform() = default;

bool WebPlatform::KeyDown(Key key) {
    if (options_.keys) {
        return options_.keys->Down(key, Flips());
    }
    return input_ && input_->KeyDown(key);
}

int WebPlatform::ClockSecond() {
    if (options_.keys) {
        return VirtualClockSecond(Flips());
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::min(local.tm_sec, kLastSecond);
}

void WebPlatform::Sleep(int ms) {
    if (ms > 0) {
        emscripten_sleep(static_cast<unsigned>(ms));
    }
}

bool WebPlatform::QuitRequested() {
    return quitAsked;
}

void WebPlatform::EnterInputContext(InputContext context) {
    if (input_) {
        input_->EnterContext(context);
    }
}

void WebPlatform::OpenDisplay() {
    if (!input_) {
        input_ = std::make_unique<WebInput>();
    }
}

void WebPlatform::Present(const Surface& backBuffer) {
    const std::int64_t now = NowNs();
    const std::int64_t due = now + pacer_.WaitBeforePresent(now);
    // Always through the browser's next refresh, late or not: the page must get its turn.
    plimbo_page_wait_until(static_cast<double>(due) / kNanosPerMs);
    const std::size_t count = std::min(rgba_.size() / kBytesPerPixel, backBuffer.pixels.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = backBuffer.pixels[i];
        rgba_[i * kBytesPerPixel + 0] = static_cast<std::uint8_t>(p >> 16);
        rgba_[i * kBytesPerPixel + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba_[i * kBytesPerPixel + 2] = static_cast<std::uint8_t>(p);
    }
    plimbo_page_present(rgba_.data(), static_cast<int>(rgba_.size()));
    pacer_.Presented(NowNs());
    ReportProgress();
}

void WebPlatform::ReportProgress() {
    if (progress_ == nullptr || progress_->NoGame.IsTrue()) {
        return;
    }
    const int level = progress_->LevelNo.Value();
    if (level != reportedLevel_) {
        reportedLevel_ = level;
        plimbo_page_level_reached(level);
    }
}

void WebPlatform::HideWindow() {
    plimbo_page_hide();
}

void WebPlatform::CloseDisplay() {
    input_.reset();
}

TextRasterizer& WebPlatform::Text() {
    if (!text_) {
        text_ = std::make_unique<FontTextRasterizer>(
            FontTextRasterizer::LoadFont(options_.fontPath), PaintOnCanvas);
    }
    return *text_;
}

void WebPlatform::PlayEffectFile(const std::string& path, std::int32_t) {
    plimbo_page_effect(BaseName(path).c_str());
}

void WebPlatform::SendMusicCommand(const std::string& command) {
    if (const std::optional<MusicCommand> c = ParseMusicCommand(command)) {
        plimbo_page_music(std::string(MusicVerbWord(c->verb)).c_str(), BaseName(c->path).c_str());
    }
}

void WebPlatform::ShowFailureBox(const std::string& text, const std::string& title) {
    // The game's keys let go of the page, so Return and Esc reach the dialog.
    input_.reset();
    plimbo_page_failure_box(title.c_str(), text.c_str());
}

std::string WebPlatform::GameFolder() {
    return options_.gameFolder;
}

} // namespace plimbo
