// The real game on a desktop (a private Xvfb): driven with real key events, watched through
// its trace, the screen and /proc; its window close, screen switches and failure boxes.
#include "tests/desktop/AudioCapture.h"
#include "tests/desktop/DesktopSession.h"
#include "tests/game/GameDir.h"
#include "tests/game/TraceReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>
#include <string_view>
#include <thread>

namespace plimbo {
namespace {

using namespace std::chrono_literals;
using test::DesktopSession;
using test::Screenshot;

constexpr int kExitFailure = 1;
constexpr auto kExitLimit = 15s;
// The picture on the 1280 x 1024 screen: twice 640 x 480, centred, black above and below.
constexpr int kScale = 2;
constexpr int kPictureTop = (DesktopSession::kScreenHeight - 480 * kScale) / 2;
constexpr int kPictureBottom = kPictureTop + 480 * kScale;
constexpr std::size_t kLeastColours = 8;
constexpr double kWantedFps = 60;
constexpr double kFpsTolerance = 2;
constexpr auto kMeasureTime = 5s;

const char* kMenu = "\"ev\":\"menu\"";
const char* kChoice = "\"ev\":\"choice\"";
const char* kFrame = "\"ev\":\"frame\"";

// Taps with room between them, so the menu sees each key let go before the next press.
void Taps(DesktopSession& s, const std::string& key, int times) {
    for (int i = 0; i < times; ++i) {
        s.Xdo({"key", key});
        std::this_thread::sleep_for(150ms);
    }
}

// Whole-factor, nearest-neighbour, centred: black bars, every 2 x 2 block one colour, and a
// real picture (many colours) in between.
void ExpectPictureScaledAndCentred(const Screenshot& shot) {
    ASSERT_EQ(shot.width, DesktopSession::kScreenWidth);
    ASSERT_EQ(shot.height, DesktopSession::kScreenHeight);
    for (int y : {0, kPictureTop - 1, kPictureBottom, shot.height - 1}) {
        for (int x = 0; x < shot.width; ++x) {
            ASSERT_EQ(shot.At(x, y), 0u) << "bar pixel " << x << "," << y;
        }
    }
    std::set<std::uint32_t> colours;
    int uneven = 0;
    for (int y = kPictureTop; y < kPictureBottom; y += kScale) {
        for (int x = 0; x < shot.width; x += kScale) {
            const std::uint32_t c = shot.At(x, y);
            colours.insert(c);
            uneven +=
                (shot.At(x + 1, y) != c || shot.At(x, y + 1) != c || shot.At(x + 1, y + 1) != c)
                    ? 1
                    : 0;
        }
    }
    EXPECT_GE(colours.size(), kLeastColours) << "the screen looks blank";
    EXPECT_EQ(uneven, 0) << "blocks not scaled pixel by pixel";
}

#ifdef PLIMBO_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// True while the load average of the last minute is below the number of cores this process
// may run on (its affinity, so a run pinned to two cores counts two).
bool MachineHasASpareCore() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return false;
    }
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return in && load < static_cast<double>(CPU_COUNT(&cores));
}

// True when the run forces the pictures through GL: without a GPU that is a software
// rasterizer, whose cost per picture depends on the machine's cores (the reason the game
// itself picks the window surface there).
bool ForcedThroughGl() {
    const char* present = std::getenv("PLIMBO_TEST_PRESENT");
    return present != nullptr && std::string_view(present) == "gl";
}

TEST(DesktopSmoke, PlaysFromTheMenuToEndWithRealKeys) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay()) << "Xvfb did not start";
    s.Start({});
    ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    ASSERT_TRUE(s.FindWindow("Plimbo")) << s.Output();

    s.Xdo({"key", "Return"});
    ASSERT_TRUE(s.WaitForTrace({kChoice, "\"New Game\""}));
    ASSERT_TRUE(s.WaitForTrace({kFrame}));
    s.Xdo({"keydown", "Right"});
    std::this_thread::sleep_for(500ms);
    const std::optional<Screenshot> shot = s.Shoot();
    std::this_thread::sleep_for(500ms);
    s.Xdo({"keyup", "Right"});

    // Five seconds of play, counted by the flips the trace reports and the CPU /proc reports.
    const long long flip0 = s.LastFrameFlip();
    const double cpu0 = s.CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasureTime);
    const long long flip1 = s.LastFrameFlip();
    const double cpu1 = s.CpuSeconds();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double fps = static_cast<double>(flip1 - flip0) / seconds;
    const double cpuMsPerFrame = 1000.0 * (cpu1 - cpu0) / static_cast<double>(flip1 - flip0);
    std::printf("desktop play under Xvfb: %.2f frames/s over %.2f s, %.2f ms CPU per frame\n", fps,
                seconds, cpuMsPerFrame);
    ::testing::Test::RecordProperty("fps", std::to_string(fps));
    ::testing::Test::RecordProperty("cpu_ms_per_frame", std::to_string(cpuMsPerFrame));
    // The pacer must never run ahead of 60 pictures a second. Whether it keeps up is a
    // question of the machine only while the machine has a core to spare for it, and never
    // one for instrumented code or a software GL rasterizer.
    EXPECT_LE(fps, kWantedFps + kFpsTolerance);
    if (!kSanitized && !ForcedThroughGl() && MachineHasASpareCore()) {
        EXPECT_GE(fps, kWantedFps - kFpsTolerance);
    } else {
        std::printf("busy machine, instrumented build or forced GL: keeping up is not judged\n");
    }

    s.Xdo({"key", "Escape"});
    ASSERT_TRUE(s.WaitForTrace({kMenu, "\"NoGame\":0"}));
    Taps(s, "Down", 4); // Resume, New Game, Speed, Sound, End
    s.Xdo({"key", "Return"});
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();

    const auto trace = test::ReadTrace(s.TracePath());
    auto has = [&](const std::string& ev, const std::string& item) {
        return std::any_of(trace.begin(), trace.end(), [&](const test::TraceEvent& e) {
            return e.ev == ev && (item.empty() || e.Text("item") == item);
        });
    };
    EXPECT_TRUE(has("choice", "New Game"));
    EXPECT_TRUE(has("choice", "End"));
    EXPECT_TRUE(has("quit", ""));
    int grew = 0;
    long long lastX = -1;
    for (const test::TraceEvent& e : trace) {
        if (e.ev == "frame") {
            grew += lastX >= 0 && e["PlayerX"] > lastX ? 1 : 0;
            lastX = e["PlayerX"];
        }
    }
    EXPECT_GT(grew, 10) << "the player did not walk right";

    ASSERT_TRUE(shot.has_value());
    ExpectPictureScaledAndCentred(*shot);

    // The song started with the new game and the coins rang: the sound card heard something.
    const auto samples = test::ReadSamples(s.AudioFile());
    EXPECT_GT(test::CountNonZero(samples), static_cast<std::size_t>(test::kCaptureRate));
}

TEST(DesktopSmoke, ClosingTheWindowEndsTheGameAsEndDoes) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    s.Start({});
    ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    const auto window = s.FindWindow("Plimbo");
    ASSERT_TRUE(window) << s.Output();
    s.Xdo({"key", "Return"});
    ASSERT_TRUE(s.WaitForTrace({kFrame}));
    s.CloseWindow(*window);
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();
    EXPECT_TRUE(s.WaitForTrace({"\"ev\":\"quit\""}, 0ms));
    // QuitGame closes the song whatever the state.
    const auto lines = s.TraceLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("\"cmd\":\"close "), std::string::npos);
}

TEST(DesktopSmoke, WindowOptionAndTheScreenSwitchKeys) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    s.Start({"--window"});
    ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    const auto window = s.FindWindow("Plimbo");
    ASSERT_TRUE(window) << s.Output();
    // 1024 rows less room for a title bar leave space for twice 480.
    const auto windowed = std::make_pair(640 * kScale, 480 * kScale);
    const auto full = std::make_pair(DesktopSession::kScreenWidth, DesktopSession::kScreenHeight);
    auto sizeBecomes = [&](std::pair<int, int> want) {
        for (int i = 0; i < 100; ++i) {
            if (s.WindowSize(*window) == want) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    };
    EXPECT_TRUE(sizeBecomes(windowed));
    s.Xdo({"key", "F11"});
    EXPECT_TRUE(sizeBecomes(full));
    s.Xdo({"key", "alt+Return"});
    EXPECT_TRUE(sizeBecomes(windowed));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(s.WaitForTrace({kChoice}, 0ms)) << "Alt+Return chose a menu line";
    Taps(s, "Down", 3); // New Game, Speed, Sound, End
    s.Xdo({"key", "Return"});
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();
}

// Dismisses the box named `title` with Return; false when it never showed.
bool AnswerBox(DesktopSession& s, const std::string& title) {
    const auto box = s.FindWindow(title);
    if (!box) {
        return false;
    }
    s.Focus(*box);
    s.Xdo({"key", "Return"});
    return true;
}

TEST(DesktopSmoke, MissingSheetIsReportedInABoxAndOnStderr) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    test::TempDir empty;
    s.Start({"--game-dir", empty.Path().string()});
    EXPECT_TRUE(AnswerBox(s, "plimbo")) << s.Output();
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), kExitFailure);
    EXPECT_NE(s.Output().find("Ting.bmp"), std::string::npos) << s.Output();
}

TEST(DesktopSmoke, FailureInPlayHidesTheWindowAndShowsFeil) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    test::GameDir dir; // sheets, and no Level1.dat
    s.Start({"--game-dir", dir.Path()});
    ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    ASSERT_TRUE(s.FindWindow("Plimbo")) << s.Output();
    s.Xdo({"key", "Return"});
    ASSERT_TRUE(s.FindWindow("FEIL!")) << s.Output();
    EXPECT_FALSE(s.FindWindow("Plimbo", 0ms)) << "the game window is still shown";
    EXPECT_TRUE(AnswerBox(s, "FEIL!"));
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), kExitFailure);
    EXPECT_NE(s.Output().find("Feil: "), std::string::npos) << s.Output();
    EXPECT_TRUE(s.WaitForTrace({"\"ev\":\"failure\""}, 0ms));
}

TEST(DesktopStartup, NoDisplayEndsWithAMessageAndStatusOne) {
    test::TempDir dir;
    test::ChildProcess game({PLIMBO_BINARY},
                            {{"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", std::nullopt},
                             {"SDL_VIDEODRIVER", std::nullopt},
                             {"SDL_AUDIODRIVER", "dummy"}},
                            dir.File("out.txt"));
    EXPECT_EQ(game.WaitFor(kExitLimit), kExitFailure);
    const std::string out = test::ReadBytes(dir.File("out.txt"));
    EXPECT_NE(out.find("display"), std::string::npos) << out;
}

} // namespace
} // namespace plimbo
