// Watching a key script in a window (plimbo --play FILE --input KEYS): the run's trace is the
// headless run's, clock fields included; real keys do nothing but Esc, which ends the watch.
#include "tests/desktop/DesktopSession.h"
#include "tests/game/GameDir.h"
#include "tests/game/TraceReader.h"

#include <gtest/gtest.h>
#include <thread>

namespace plimbo {
namespace {

using namespace std::chrono_literals;
using test::DesktopSession;
using test::TraceEvent;

constexpr auto kExitLimit = 30s;

// A flat floor with a block to jump over and the flag at its end.
const std::vector<std::string> kFlagLevel = {
    "AAAAAAAAAAAAAAAAAAAAAAAA",
    "AAAAAAAAAAAAAAAAAAAAAAAA",
    "AYAAAAAAAHAAAAAAAAAAZAAA",
    "BBBBBBBBBBBBBBBBBBBBBBBB",
};
// Right to the block, a jump over it, and on to the flag.
constexpr const char* kRunToFlag = "0 Return\n1 Right\n40 Right+Up\n52 Right\n";

bool Same(const TraceEvent& a, const TraceEvent& b) {
    return a.ev == b.ev && a.ints == b.ints && a.texts == b.texts && a.actors == b.actors;
}

// A session that watches a key script on the flag level in a window.
class DesktopWatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.HasDisplay()); }
    // Writes the flag level and `script` into the session's folder as `levelName` and
    // `keysName`, and starts the watch.
    void Watch(const std::string& levelName, const std::string& keysName,
               const std::string& script) {
        level = test::WriteLevelRows(s.Dir().File(levelName), kFlagLevel);
        keys = s.Dir().File(keysName);
        test::WriteBytes(keys, script);
        s.Start(
            {"--window", "--no-pause", "--game-dir", dir.Path(), "--play", level, "--input", keys});
    }

    test::GameDir dir;
    DesktopSession s;
    std::string level;
    std::string keys;
};

TEST_F(DesktopWatch, ScriptInAWindowGivesTheHeadlessTrace) {
    Watch("watched level.dat", "run.keys", kRunToFlag);
    ASSERT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();

    const std::string headless = s.Dir().File("headless.jsonl");
    ASSERT_EQ(test::RunTool({PLIMBO_BINARY, "--headless", "--game-dir", dir.Path(), "--play", level,
                             "--input", keys, "--trace", headless},
                            {}, s.Dir().File("headless.txt"), kExitLimit),
              0)
        << test::ReadBytes(s.Dir().File("headless.txt"));
    const auto desktop = test::ReadTrace(s.TracePath());
    const auto replay = test::ReadTrace(headless);
    ASSERT_FALSE(replay.empty());
    bool won = false;
    for (const TraceEvent& e : replay) {
        won = won || e.ev == "won";
    }
    EXPECT_TRUE(won);
    ASSERT_EQ(desktop.size(), replay.size());
    for (std::size_t i = 0; i < desktop.size(); ++i) {
        ASSERT_TRUE(Same(desktop[i], replay[i])) << "event " << i << ": " << desktop[i].ev;
    }
}

TEST_F(DesktopWatch, RealKeysAreIgnoredAndEscEndsTheWatch) {
    Watch("still.dat", "still.keys", "0 -\n"); // nothing held, ever
    ASSERT_TRUE(s.WaitForTrace({"\"ev\":\"frame\""})) << s.Output();
    const auto window = s.FindWindow("Plimbo");
    ASSERT_TRUE(window) << s.Output();
    s.Focus(*window);
    std::this_thread::sleep_for(300ms);
    s.Xdo({"keydown", "Right"});
    std::this_thread::sleep_for(500ms);
    s.Xdo({"keyup", "Right"});
    s.Xdo({"key", "Escape"});
    ASSERT_EQ(s.Game().WaitFor(kExitLimit), 0) << s.Output();

    const auto trace = test::ReadTrace(s.TracePath());
    long long firstX = -1;
    int frames = 0;
    for (const TraceEvent& e : trace) {
        if (e.ev == "frame") {
            firstX = firstX < 0 ? e["PlayerX"] : firstX;
            EXPECT_EQ(e["PlayerX"], firstX) << "a real key moved the player at flip " << e.Flip();
            ++frames;
        }
        EXPECT_NE(e.ev, "menu") << "Esc went to the menu instead of ending the watch";
    }
    EXPECT_GT(frames, 30);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().ev, "quit");
}

} // namespace
} // namespace plimbo
