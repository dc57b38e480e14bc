// Menu and play through the real game: Esc, Resume and New Game, the menu's keys, the song's
// commands and cadence, the finish of the last level, and the failure handler.
#include "tests/game/Runner.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/ProgramOutcome.h"
#include "game/sim/Screen.h"
#include "game/platform/silent/SilentPlatform.h"
#include "game/sim/render/BlankText.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace plimbo::test {
namespace {

const std::vector<std::string> kFloor = {
    "AAAAAAAAAA",
    "AYAAAAAAAA",
    "BBBBBBBBBB",
};

std::vector<std::string> Texts(const std::vector<TraceEvent>& events, const std::string& key) {
    std::vector<std::string> out;
    for (const TraceEvent& e : events) {
        out.push_back(e.Text(key));
    }
    return out;
}

std::vector<long long> Flips(const std::vector<TraceEvent>& events) {
    std::vector<long long> out;
    for (const TraceEvent& e : events) {
        out.push_back(e.Flip());
    }
    return out;
}

TEST(Flow, EscResumesTheSameWorldAndNewGameStartsAfresh) {
    GameDir dir;
    dir.Level(1, kFloor);
    const RunResult r = RunPlimbo(dir,
                                  NewGameThen("2 Right\n10 Esc\n11 -\n14 Return\n15 -\n"
                                              "20 Esc\n21 -\n22 Down\n23 -\n24 Return\n25 -\n"),
                                  30);
    EXPECT_EQ(Texts(r.All("choice"), "item"),
              (std::vector<std::string>{"New Game", "Resume", "New Game"}));
    const auto menus = r.All("menu");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(Flips(menus), (std::vector<long long>{0, 10, 20}));
    EXPECT_EQ(menus[0]["NoGame"], -1);
    EXPECT_EQ(menus[1]["NoGame"], 0);
    EXPECT_EQ(menus[1]["MenuChoice"], 0); // "Resume"
    // Esc ends the frame before the walk; Resume continues exactly there, with no music.
    EXPECT_EQ(r.FrameAt(9)["PlayerX"], 96);
    EXPECT_EQ(r.FrameAt(15)["PlayerX"], 96);
    EXPECT_EQ(Flips(r.All("level")), (std::vector<long long>{0, 24}));
    EXPECT_EQ(r.FrameAt(26)["PlayerX"], 32);
    const std::string song = "\"" + dir.Path() + "/bomber.mid\"";
    EXPECT_EQ(Texts(r.All("music"), "cmd"),
              (std::vector<std::string>{"open " + song, "play " + song, "close " + song,
                                        "close " + song, "open " + song, "play " + song}));
    EXPECT_EQ(Flips(r.All("music")), (std::vector<long long>{1, 1, 10, 20, 25, 25}));
}

TEST(Flow, MenuKeysActOncePerPressAndWrap) {
    GameDir dir;
    dir.Level(1, kFloor);
    // First menu (no game): Down to Speed, Left at 0, Right twice, Left, Down to Sound, Left,
    // Up twice (once held), Up wraps to "End", Down wraps to "New Game", Return.
    const std::string menu = "0 Down\n2 -\n3 Left\n4 -\n5 Right\n6 -\n7 Right\n8 -\n9 Left\n"
                             "10 -\n11 Down\n12 -\n13 Left\n14 -\n15 Up\n18 -\n19 Up\n20 -\n"
                             "21 Up\n22 -\n23 Down\n24 -\n25 Return\n26 -\n";
    // In play: Esc at once; then Up wraps from "Resume" to "End" (line 4) and Return ends.
    const std::string play = "28 Esc\n29 -\n30 Up\n31 -\n32 Return\n";
    const RunResult r = RunPlimbo(dir, menu + play, 0);
    EXPECT_EQ(r.status, 0);
    const auto menus = r.All("menu");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].Flip(), 28);
    EXPECT_EQ(menus[1]["Speed"], 1);
    EXPECT_EQ(menus[1]["SoundOn"], 0);
    EXPECT_EQ(menus[1]["MenuChoice"], 0);
    EXPECT_EQ(menus[1]["NoGame"], 0);
    EXPECT_EQ(Texts(r.All("choice"), "item"), (std::vector<std::string>{"New Game", "End"}));
    // Sound off: no open or play, no close on Esc; "End" closes the song all the same.
    const auto music = r.All("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].Text("cmd"), "close \"" + dir.Path() + "/bomber.mid\"");
    EXPECT_EQ(r.trace.back().ev, "quit");
}

TEST(Flow, TheSongRestartsEveryThirtySixCountedSecondsOnlyWithSoundOn) {
    GameDir dir;
    dir.Level(1, kFloor);
    const std::string song = "\"" + dir.Path() + "/bomber.mid\"";
    {
        SCOPED_TRACE("sound on");
        const RunResult r = RunPlimbo(dir, NewGameThen(""), 2300);
        // The clock's second is (flips div 60) mod 60: it first changes when 60 flips are done.
        EXPECT_EQ(r.FrameAt(60)["MusicSeconds"], 0);
        EXPECT_EQ(r.FrameAt(61)["MusicSeconds"], 1);
        EXPECT_EQ(r.FrameAt(61)["Fps"], 60);
        EXPECT_EQ(r.FrameAt(2160)["MusicSeconds"], 35);
        EXPECT_EQ(r.FrameAt(2161)["MusicSeconds"], 0);
        EXPECT_EQ(Texts(r.All("music"), "cmd"),
                  (std::vector<std::string>{"open " + song, "play " + song, "close " + song,
                                            "open " + song, "play " + song}));
        EXPECT_EQ(Flips(r.All("music")), (std::vector<long long>{1, 1, 2160, 2160, 2160}));
    }
    {
        SCOPED_TRACE("sound off");
        // Down to the Sound line, Left turns it off, Down twice wraps to "New Game".
        const RunResult r =
            RunPlimbo(dir,
                      "0 Down\n1 -\n2 Down\n3 -\n4 Left\n5 -\n6 Down\n7 -\n8 Down\n9 -\n"
                      "10 Return\n11 -\n",
                      2300);
        EXPECT_EQ(r.All("choice").size(), 1u);
        EXPECT_TRUE(r.All("music").empty());
        // The cadence's test is an equality: past 36 it never fires again.
        EXPECT_EQ(r.FrameAt(2221)["MusicSeconds"], 37);
    }
}

TEST(Flow, FinishingTheLastLevelWinsAndReturnsToTheMenu) {
    GameDir dir;
    dir.Level(1, {"AAAAAAAAAA", "AYZAAAAAAA", "BBBBBBBBBB"});
    dir.Level(2, {"AAAAAAAAAA", "AAAYAZAAAA", "BBBBBBBBBB"});
    // Walk right through both levels, then choose "New Game" again from the menu it gives.
    const RunResult r =
        RunPlimbo(dir, NewGameThen("2 Right\n30 -\n40 Return\n41 -\n42 Right\n"), 70);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.All("failure").empty()) << r.err;
    const auto levels = r.All("level");
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0]["n"], 1);
    EXPECT_EQ(levels[1]["n"], 2);
    EXPECT_EQ(levels[2]["n"], 1);
    EXPECT_EQ(levels[3]["n"], 2);
    EXPECT_EQ(r.FrameAt(levels[1].Flip() + 1)["CheckX"], 0);
    const auto won = r.All("won");
    ASSERT_EQ(won.size(), 2u);
    const auto menus = r.All("menu");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[1].Flip(), won[0].Flip());
    EXPECT_EQ(menus[1]["NoGame"], -1);
    EXPECT_EQ(menus[1]["MenuChoice"], 0);
    // No frame finishes after the touch and no music command is sent for it.
    for (const TraceEvent& e : r.trace) {
        if (e.Flip() == won[0].Flip()) {
            EXPECT_NE(e.ev, "frame");
            EXPECT_NE(e.ev, "music");
        }
    }
    EXPECT_EQ(r.All("music").size(), 4u); // open and play for each new game
    EXPECT_EQ(r.err, "");
}

TEST(Flow, FailuresEndInTheOneHandler) {
    // A failure the level file's content causes names the file and the line it was found on;
    // a missing file names the system's reason; one found later in play names nothing.
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no Level1.dat
        int number;
        std::string text;
        std::string where; // after the file's path; "": no detail at all
    };
    std::vector<std::string> tall(1025, "AA");
    tall[1] = "AY";
    const std::string kRow = "AYAAAA\r\n";
    const Case cases[] = {
        {"missing first level", std::nullopt, 53, "File not found", ": No such file or directory"},
        {"start cell past column 1023", LevelText({std::string(1024, 'A') + "Y"}), 6, "Overflow",
         ", line 2"},
        {"row 1024 drawn", LevelText(tall), 6, "Overflow", ""},
        {"empty file", "", 62, "Input past end of file", ", line 1"},
        {"header cut short after its line", "5\r\n", 62, "Input past end of file", ", line 1"},
        {"header value on its own line", "5\r\nx,1\r\n", 13, "Type mismatch", ", line 2"},
        {"letter in the header", "5,1x\r\n" + kRow, 13, "Type mismatch", ", line 1"},
        {"header out of 16 bits", "5,40000\r\n", 6, "Overflow", ", line 1"},
        {"negative size", "5,-1\r\n", 9, "Subscript out of range", ", line 1"},
        {"character past the last column", "5,2\r\n" + kRow + "AAAAAAA\r\n", 9,
         "Subscript out of range", ", line 3"},
        {"row past the last one, after blank lines", "5,0\r\n" + kRow + "\r\n\n\r\nA\r\n", 9,
         "Subscript out of range", ", line 6"},
        {"size too large", "5,2048\r\n", 7, "Level too large", ", line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        const std::string level = dir.File("Level1.dat");
        if (c.bytes) {
            std::ofstream(level, std::ios::binary) << *c.bytes;
        }
        const RunResult r = RunPlimbo(dir, NewGameThen(""), 50);
        EXPECT_EQ(r.status, 1);
        const std::string line = "Feil: " + std::to_string(c.number) + ", " + c.text;
        EXPECT_EQ(r.err, line + (c.where.empty() ? "" : " (" + level + c.where + ")") + "\n");
        // The trace and the box keep the failure's own words.
        const auto failures = r.All("failure");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0]["number"], c.number);
        EXPECT_EQ(failures[0].Text("text"), c.text);
        EXPECT_EQ(r.trace.back().ev, "failure");
        EXPECT_TRUE(r.Frames().empty());
    }
}

TEST(Flow, ALevelFileThatIsNoFileFailsAt75WithoutHanging) {
    // Before, the FIFO blocked the game in open and /dev/zero was read for ever.
    for (const char* kind : {"fifo", "/dev/zero", "folder"}) {
        SCOPED_TRACE(kind);
        GameDir dir;
        const std::string level = dir.File("Level1.dat");
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(level.c_str(), 0600), 0);
        } else if (std::string(kind) == "folder") {
            std::filesystem::create_directory(level);
        } else {
            std::filesystem::create_symlink(kind, level);
        }
        const RunResult r = RunPlimbo(dir, NewGameThen(""), 50);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Feil: 75, Path/File access error (" + level + ": Not a regular file)\n");
        const auto failures = r.All("failure");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0]["number"], 75);
    }
}

// A platform whose third flip throws what a frame deep in the game could: running out of
// memory, or another exception of the standard library.
class ThrowingPlatform final : public SilentPlatform {
public:
    ThrowingPlatform(const std::string& folder, std::function<void()> fail)
        : SilentPlatform(folder, MakeBlankText), fail_(std::move(fail)) {}
    bool KeyDown(Key key) override { return flips_ == 0 && key == Key::Return; }
    int ClockSecond() override { return VirtualClockSecond(flips_); }
    void Present(const Surface&) override {
        if (++flips_ == 3) {
            fail_();
        }
    }

private:
    std::function<void()> fail_;
    std::int64_t flips_ = 0;
};

TEST(Flow, LibraryExceptionsEndInTheOneHandler) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string line;
    };
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, "Feil: 7, Out of memory\n"},
        {"length_error", [] { throw std::length_error("vector"); },
         "Feil: 7, Out of memory (vector)\n"},
        {"out_of_range", [] { throw std::out_of_range("map::at"); },
         "Feil: 51, Internal error (map::at)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        dir.Level(1, kFloor);
        ThrowingPlatform platform(dir.Path(), c.fail);
        Game g(platform);
        InitScreen(g);
        testing::internal::CaptureStderr();
        int status = -1;
        try {
            RunGame(g);
        } catch (const ProgramEnd& end) {
            status = end.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(status, 1);
    }
}

TEST(Flow, CellsPastColumn1023LoadAndFailOnlyWhenReached) {
    // Only start and spawner cells need a pixel position while loading; far plain cells fail
    // when the tile pass first reaches them, not before.
    GameDir dir;
    dir.Level(1, {std::string(1100, 'A'), "AY" + std::string(1098, 'A'), std::string(1100, 'B')});
    const RunResult r = RunPlimbo(dir, NewGameThen(""), 50);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.All("failure").empty());
    EXPECT_FALSE(r.Frames().empty());
}

} // namespace
} // namespace plimbo::test
