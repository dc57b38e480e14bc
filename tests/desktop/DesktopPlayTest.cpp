// The desktop game as a player meets it, under a private Xvfb with real key events: recorded
// runs that replay headless, the pause when the window loses the keyboard, the letter keys.
#include "DesktopSession.h"
#include "GameDir.h"
#include "TraceReader.h"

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

TEST(DesktopRecord, RecordedRunReplaysHeadlessToTheSameTrace) {
    test::GameDir dir;
    dir.Level(1, kPitLevel);
    DesktopSession s;
    ASSERT_TRUE(s.HasDisplay());
    const std::string keys = s.Dir().File("run.keys");
    s.Start({"--game-dir", dir.Path(), "--record", keys});
    ASSERT_TRUE(s.WaitForTrace({kMenu})) << s.Output();
    ASSERT_TRUE(s.FindWindow("Plimbo")) << s.Output();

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

} // namespace
} // namespace plimbo
