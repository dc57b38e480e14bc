// The desktop game as a player meets it, under a private Xvfb with real key events: recorded
// runs that replay headless, the pause when the window loses the keyboard, the letter keys.
#include "tests/desktop/AudioCapture.h"
#include "tests/desktop/DesktopSession.h"
#include "tests/game/GameDir.h"
#include "tests/desktop/OtherWindow.h"
#include "tests/game/TraceReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace plimbo {
namespace {

using namespace std::chrono_literals;
using test::DesktopSession;
using test::TraceEvent;

constexpr auto kExitLimit = 15s;
const char* kMenu = "\"ev\":\"menu\"";
const char* kFrame = "\"ev\":\"frame\"";

// A start, a pit two cells to its right and a long floor after it.
const std::vector<std::string> kPitLevel = {
    "AAAAAAAAAAAAAAAAAAAA",
    "AYAAAAAAAAAAAAAAAAAA",
    "BBBAABBBBBBBBBBBBBBB",
};

// The fields that follow the clock, which a headless run keeps on flips instead.
const std::set<std::string> kClockFields{"Fps", "MusicSeconds"};

// The trace without what follows the clock: those fields, and the song's restart (a close,
// open and play in one flip, sent by the cadence alone).
std::vector<TraceEvent> WithoutClock(std::vector<TraceEvent> trace) {
    std::vector<TraceEvent> out;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        TraceEvent& e = trace[i];
        const bool restart = e.ev == "music" && i + 2 < trace.size() &&
                             e.Text("cmd").rfind("close ", 0) == 0 &&
                             trace[i + 1].ev == "music" && trace[i + 2].ev == "music" &&
                             trace[i + 2].Flip() == e.Flip() &&
                             trace[i + 1].Text("cmd").rfind("open ", 0) == 0;
        if (restart) {
            i += 2;
            continue;
        }
        for (const std::string& f : kClockFields) {
            e.ints.erase(f);
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string Describe(const TraceEvent& e) {
    std::string s = e.ev;
    for (const auto& [k, v] : e.ints) {
        s += " " + k + "=" + std::to_string(v);
    }
    for (const auto& [k, v] : e.texts) {
        s += " " + k + "=" + v;
    }
    return s;
}

void Hold(DesktopSession& s, const std::string& key, std::chrono::milliseconds time) {
    s.Xdo({"keydown", key});
    std::this_thread::sleep_for(time);
    s.Xdo({"keyup", key});
}

void Tap(DesktopSession& s, const std::string& key) {
    s.Xdo({"key", key});
    std::this_thread::sleep_for(150ms);
}

// The game recording its keys, from the pit level, at its menu.
class DesktopRecord : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Level(1, kPitLevel);
        ASSERT_TRUE(s.HasDisplay());
        s.Start({"--game-dir", dir.Path(), "--record", keys});
        ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
        window = s.FindWindow("Plimbo");
        ASSERT_TRUE(window) << s.Output();
    }
    test::GameDir dir;
    DesktopSession s;
    const std::string keys = s.Dir().File("run.keys");
    std::optional<std::string> window;
};

TEST_F(DesktopRecord, ClosingTheWindowEndsTheRecordingWithHowToReplayIt) {
    Tap(s, "Return");
    ASSERT_TRUE(s.WaitForTrace({kFrame}));
    s.CloseWindow(*window);
    ASSERT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();
    const auto trace = test::ReadTrace(s.TracePath());
    ASSERT_FALSE(trace.empty());
    ASSERT_EQ(trace.back().ev, "quit");
    const std::string flips = std::to_string(trace.back().Flip());
    const std::string text = test::ReadBytes(keys);
    EXPECT_NE(text.find("\n# the window was closed after flip " + flips + ": replay with --frames " +
                        flips + "\n"),
              std::string::npos)
        << text;
}

TEST_F(DesktopRecord, RecordedRunReplaysHeadlessToTheSameTrace) {
    Tap(s, "Return"); // New Game
    ASSERT_TRUE(s.WaitForTrace({kFrame}));
    Hold(s, "Right", 400ms); // into the pit: a death and the level again
    Tap(s, "Up");
    Hold(s, "d", 200ms);
    Tap(s, "space");
    Tap(s, "Escape");
    ASSERT_TRUE(s.WaitForTrace({kMenu, "\"NoGame\":0"}));
    Tap(s, "Return"); // Resume
    Hold(s, "Left", 200ms);
    Tap(s, "Escape");
    std::this_thread::sleep_for(200ms);
    Tap(s, "Up"); // from Resume round to End
    Tap(s, "KP_Enter");
    ASSERT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();

    const std::string replayTrace = s.Dir().File("replay.jsonl");
    ASSERT_EQ(test::RunTool({PLIMBO_BINARY, "--headless", "--game-dir", dir.Path(), "--input", keys,
                             "--trace", replayTrace},
                            {}, s.Dir().File("replay.txt"), kExitLimit),
              0)
        << test::ReadBytes(s.Dir().File("replay.txt")) << test::ReadBytes(keys);

    const auto desktop = WithoutClock(test::ReadTrace(s.TracePath()));
    const auto replay = WithoutClock(test::ReadTrace(replayTrace));
    int levels = 0;
    int menus = 0;
    for (const TraceEvent& e : desktop) {
        levels += e.ev == "level" ? 1 : 0;
        menus += e.ev == "menu" ? 1 : 0;
    }
    EXPECT_GE(levels, 2) << "no death in the pit";
    EXPECT_EQ(menus, 3);
    ASSERT_EQ(desktop.size(), replay.size()) << test::ReadBytes(keys);
    for (std::size_t i = 0; i < desktop.size(); ++i) {
        const TraceEvent& a = desktop[i];
        const TraceEvent& b = replay[i];
        ASSERT_TRUE(a.ev == b.ev && a.ints == b.ints && a.texts == b.texts && a.actors == b.actors)
            << "event " << i << "\n desktop: " << Describe(a) << "\n replay:  " << Describe(b);
    }
}

// A recording's file can lag the mixer by a few buffers and the C library's buffer.
constexpr std::uintmax_t kRecordingLagBytes = 6 * 4096;

std::uint32_t Dimmed(std::uint32_t p) {
    return (p >> 1) & 0x007F7F7Fu;
}

// Starts a new game in the staged game folder (its level 1 and song) with the game window
// given the keyboard; returns the window.
std::string StartPlaying(DesktopSession& s, const std::vector<std::string>& args) {
    s.Start(args);
    EXPECT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    const auto window = s.FindWindow("Plimbo");
    EXPECT_TRUE(window) << s.Output();
    s.Focus(window.value_or("0"));
    std::this_thread::sleep_for(300ms);
    Tap(s, "Return");
    EXPECT_TRUE(s.WaitForTrace({kFrame}));
    return window.value_or("0");
}

void EndFromPlay(DesktopSession& s) {
    Tap(s, "Escape");
    ASSERT_TRUE(s.WaitForTrace({kMenu, "\"NoGame\":0"}));
    Tap(s, "Up"); // from Resume round to End
    Tap(s, "Return");
    EXPECT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();
}

TEST(DesktopPause, LosingTheKeyboardStopsPlayAndSongUntilItComesBack) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    const std::string window = StartPlaying(s, {});
    // The song is under way, and its clock has ticked once: the tick measured below needs one
    // before the pause to count from.
    ASSERT_TRUE(s.WaitForTrace({"\"MusicSeconds\":2,"}));
    std::this_thread::sleep_for(300ms);
    const auto before = s.Shoot();
    ASSERT_TRUE(before);

    test::OtherWindow other(s.Display());
    ASSERT_TRUE(other.Open());
    other.TakeFocus();
    // However slow the machine, the pause has taken hold once the frames stand still a while.
    long long pausedFlip = s.LastFrameFlip();
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(300ms);
        const long long now = s.LastFrameFlip();
        if (now == pausedFlip) {
            break;
        }
        pausedFlip = now;
    }
    const std::uintmax_t pausedAudio = std::filesystem::file_size(s.AudioFile());
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(s.LastFrameFlip(), pausedFlip) << "frames ran while away";
    const auto away = test::ReadSamples(s.AudioFile(), pausedAudio + kRecordingLagBytes);
    EXPECT_GT(away.size(), static_cast<std::size_t>(test::kCaptureRate)) << "the device stopped";
    EXPECT_EQ(test::CountNonZero(away), 0u) << "sound while away";
    const auto during = s.Shoot();
    ASSERT_TRUE(during);

    // The last picture dimmed, with white letters over it.
    std::size_t dimmed = 0;
    std::size_t white = 0;
    for (std::size_t i = 0; i < during->pixels.size(); ++i) {
        dimmed += during->pixels[i] == Dimmed(before->pixels[i]) ? 1 : 0;
        white += during->pixels[i] == 0x00FFFFFFu ? 1 : 0;
    }
    EXPECT_GT(dimmed, during->pixels.size() * 9 / 10);
    EXPECT_GT(white, 200u) << "no \"Pause\" over the picture";

    s.Focus(window);
    const std::uintmax_t backAudio = std::filesystem::file_size(s.AudioFile());
    // Play on until the running second has surely run out (about 60 frames), however slowly
    // the machine or an instrumented build draws them.
    std::this_thread::sleep_for(1000ms);
    for (int i = 0; i < 100 && s.LastFrameFlip() <= pausedFlip + 90; ++i) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_GT(s.LastFrameFlip(), pausedFlip + 20) << "play did not go on";
    EXPECT_GT(test::CountNonZero(test::ReadSamples(s.AudioFile(), backAudio)),
              static_cast<std::size_t>(test::kCaptureRate) / 4)
        << "the song did not go on";
    EndFromPlay(s);

    // Play went on from the same frame, and the time away did not count on the song's clock:
    // the second that was running when play stopped runs out over frames of play, about a
    // second's worth of them, instead of at once when play goes on.
    const auto trace = test::ReadTrace(s.TracePath());
    long long lastTick = -1;
    long long tickAcrossPause = -1;
    for (std::size_t i = 1; i < trace.size(); ++i) {
        const TraceEvent& e = trace[i];
        if (e.ev != "frame" || trace[i - 1].ev != "frame") {
            continue;
        }
        EXPECT_EQ(e.Flip(), trace[i - 1].Flip() + 1);
        const long long step = e["MusicSeconds"] - trace[i - 1]["MusicSeconds"];
        EXPECT_LE(step, 1);
        if (step == 1) {
            if (lastTick >= 0 && lastTick <= pausedFlip && e.Flip() > pausedFlip) {
                tickAcrossPause = e.Flip() - lastTick;
            }
            lastTick = e.Flip();
        }
    }
    EXPECT_GE(tickAcrossPause, 40) << "the clock jumped on over the time away";
    EXPECT_LE(tickAcrossPause, 70);
}

TEST(DesktopPause, NoPausePlaysOnWhileAway) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    StartPlaying(s, {"--no-pause"});
    test::OtherWindow other(s.Display());
    ASSERT_TRUE(other.Open());
    other.TakeFocus();
    std::this_thread::sleep_for(300ms);
    const long long awayFlip = s.LastFrameFlip();
    std::this_thread::sleep_for(1000ms);
    EXPECT_GT(s.LastFrameFlip(), awayFlip + 20);
    s.Game().Kill();
}

// A floor wide enough to walk both ways and jump.
const std::vector<std::string> kFloor = {
    "AAAAAAAAAAAAAAAAAAAA",
    "AAAAAAAAAYAAAAAAAAAA",
    "BBBBBBBBBBBBBBBBBBBB",
};

TEST(DesktopKeys, LettersAndSpaceMoveThePlayerAndTheVolumesCanSilenceAll) {
    test::GameDir dir;
    dir.Level(1, kFloor);
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    StartPlaying(s, {"--game-dir", dir.Path(), "--music-volume", "0", "--effects-volume", "0"});
    struct Move {
        const char* key;
        const char* field;
        int sign; // the field grows (+1) or shrinks (-1) while the key is held
    };
    for (const Move m : {Move{"d", "PlayerX", 1}, Move{"a", "PlayerX", -1}, Move{"w", "PlayerY", -1},
                         Move{"space", "PlayerY", -1}}) {
        const auto t0 = test::ReadTrace(s.TracePath());
        ASSERT_FALSE(t0.empty());
        const long long from = t0.back()[m.field];
        s.Xdo({"keydown", m.key});
        std::this_thread::sleep_for(250ms);
        const auto t1 = test::ReadTrace(s.TracePath());
        s.Xdo({"keyup", m.key});
        std::this_thread::sleep_for(600ms); // land again
        bool moved = false;
        for (std::size_t i = t0.size(); i < t1.size(); ++i) {
            moved = moved || (t1[i].ev == "frame" && (t1[i][m.field] - from) * m.sign > 0);
        }
        EXPECT_TRUE(moved) << m.key << " did not move " << m.field;
    }
    EndFromPlay(s);
    const auto samples = test::ReadSamples(s.AudioFile());
    EXPECT_GT(samples.size(), static_cast<std::size_t>(test::kCaptureRate));
    EXPECT_LE(test::CountNonZero(samples), samples.size() / 1000) << "heard at volume 0";
}

TEST(DesktopSound, SongPlaysFromAGameFolderWithQuotesInItsName) {
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    const std::filesystem::path staged = std::filesystem::path(PLIMBO_BINARY).parent_path();
    const std::filesystem::path folder = s.Dir().Path() / "the \"best\" games";
    std::filesystem::create_directory(folder);
    for (const char* file : {"Ting.bmp", "Ani.bmp", "Level1.dat", "bomber.mid"}) {
        std::filesystem::copy_file(staged / file, folder / file);
    }
    StartPlaying(s, {"--game-dir", folder.string(), "--effects-volume", "0"});
    const std::uintmax_t from = std::filesystem::file_size(s.AudioFile());
    std::this_thread::sleep_for(1000ms);
    EXPECT_GT(test::CountNonZero(test::ReadSamples(s.AudioFile(), from)),
              static_cast<std::size_t>(test::kCaptureRate) / 2)
        << "no song";
    s.Game().Kill();
}

} // namespace
} // namespace plimbo
