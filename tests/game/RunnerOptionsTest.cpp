// The headless runner's own contract: options, key scripts, --frames, --shot, exit statuses.
#include "tests/game/Runner.h"
#include "game/options/CommandLine.h"
#include "game/keys/KeyScript.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plimbo::test {
namespace {

const std::vector<std::string> kFlatLevel = {
    "AAAAAAAAAA",
    "AYAAAAAAAA",
    "BBBBBBBBBB",
};

TEST(KeyScript, KeysHoldFromTheirFlipUntilTheNextLine) {
    const KeyScript s = KeyScript::Parse("# warm-up\n\n3 Right\n5 Left+Up   # both\n9 -\n", "s");
    struct Case {
        std::int64_t flips;
        bool left, right, up;
    };
    const Case cases[] = {{0, false, false, false}, {2, false, false, false},
                          {3, false, true, false},  {4, false, true, false},
                          {5, true, false, true},   {8, true, false, true},
                          {9, false, false, false}, {1000, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(s.Down(Key::Left, c.flips), c.left) << c.flips;
        EXPECT_EQ(s.Down(Key::Right, c.flips), c.right) << c.flips;
        EXPECT_EQ(s.Down(Key::Up, c.flips), c.up) << c.flips;
        EXPECT_FALSE(s.Down(Key::Escape, c.flips)) << c.flips;
    }
    const KeyScript all = KeyScript::Parse("0 Left+Right+Up+Down+Esc+Return", "s");
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Escape, Key::Return}) {
        EXPECT_TRUE(all.Down(k, 0));
    }
}

TEST(KeyScript, MalformedLinesAreNamed) {
    const char* bad[] = {
        "0 Right\nx Left\n", // not a number
        "0 Right\n4\n",      // no keys
        "0 Right\n4 Jump\n", // unknown key
        "0 Right\n4 Left++Up\n",
        "0 Right\n4 left\n", // names are case-sensitive
        "0 Right\n0 Left\n", // not ascending
        "5 Right\n4 Left\n",     "0 Right\n-4 Left\n", "0 Right\n4 Left Up\n",
    };
    for (const char* text : bad) {
        try {
            KeyScript::Parse(text, "keys.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const KeyScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("keys.txt:2:"), std::string::npos) << e.what();
        }
    }
}

TEST(KeyScript, ErrorsQuoteTheLineEscapedAndCut) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"0 -\nx Left # why\n", "s:2: \"x\" is not a flip count: \"x Left # why\""},
        {"0 Jump\x01\n", "s:1: unknown key \"Jump\\x01\": \"0 Jump\\x01\""},
        {"0\tLeft \"q\\\r\n", "s:1: expected \"F KEYS\" with keys joined by \"+\": \"0\\tLeft \\\"q\\\\\\r\""},
        {"7 " + std::string(100, 'L') + "\n",
         "s:1: unknown key \"" + std::string(80, 'L') + "\"...: \"7 " + std::string(78, 'L') +
             "\"..."},
        {"0 -\n\n" + std::string(5000, '\0'), "s:3: a line longer than 4096 bytes: \"" +
                                                   [] {
                                                       std::string s;
                                                       for (int i = 0; i < 80; ++i) {
                                                           s += "\\x00";
                                                       }
                                                       return s;
                                                   }() +
                                                   "\"..."},
    };
    for (const Case& c : cases) {
        try {
            KeyScript::Parse(c.text, "s");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const KeyScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A long comment is no long line.
    EXPECT_TRUE(KeyScript::Parse("0 Left #" + std::string(10000, 'c') + "\n", "s").Down(Key::Left, 0));
}

TEST(KeyScript, LoadReadsAsTheBytesArrive) {
    // A pipe whose writer stays open: a whole-file read waited for ever; the stream fails at
    // the bad line. /dev/zero never ends either and is no script.
    TempDir dir;
    const std::string fifo = dir.File("keys.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const char text[] = "0 Right\nfive Left\n";
        (void)!::write(fd, text, sizeof text - 1);
        ::pause(); // keeps the pipe open until killed
        ::_exit(0);
    }
    ::alarm(20);
    EXPECT_THROW(KeyScript::Load(fifo), KeyScriptError);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    try {
        KeyScript::Load("/dev/zero");
        ADD_FAILURE() << "/dev/zero read as a script";
    } catch (const KeyScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("longer than"), std::string::npos) << e.what();
    }
    ::alarm(0);
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine cl = ParseCommandLine({"--headless", "--game-dir", "/g", "--input=k.txt",
                                             "--frames", "20", "--trace", "t.jsonl", "--shot",
                                             "1=a.bmp", "--shot", "7=b=c.bmp", "--level", "3"});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.gameDir, "/g");
    EXPECT_EQ(cl.inputPath, "k.txt");
    EXPECT_EQ(cl.frames, 20);
    EXPECT_EQ(cl.tracePath, "t.jsonl");
    EXPECT_EQ(cl.shots.at(1), "a.bmp");
    EXPECT_EQ(cl.shots.at(7), "b=c.bmp");
    EXPECT_EQ(cl.level, 3);
}

TEST(CommandLine, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "12x"},
        {"--headless", "--shot", "3"},
        {"--headless", "--shot", "0=a.bmp"},
        {"--headless", "--shot", "2="},
        {"--headless", "--level", "40000"},
        {"--headless=yes"},
        // The runner's options change what the game does: only with --headless (a key script
        // plays in a window too, shown at its pace).
        {"--frames", "3"},
        {"--shot", "1=a.bmp"},
        {"--level", "2"},
        // A picture past the last flip could never be written.
        {"--headless", "--frames", "10", "--shot", "11=a.bmp"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(ParseCommandLine(args), UsageError) << args.front();
    }
    EXPECT_NO_THROW(ParseCommandLine({"--trace", "t.jsonl", "--game-dir", "/g"}));
    EXPECT_NO_THROW(ParseCommandLine({"--headless", "--frames", "10", "--shot", "10=a.bmp"}));
    EXPECT_NO_THROW(ParseCommandLine({"--input", "k.txt", "--play", "a.dat", "--start", "3,4"}));
}

TEST(Runner, ExitStatuses) {
    GameDir dir;
    dir.Level(1, kFlatLevel);
    EXPECT_EQ(RunPlimbo(dir, "", 0, {"--bogus"}).status, 2);
    const RunResult badScript = RunPlimbo(dir, "0 Return\nfive Right\n", 10);
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.err.find("keys.txt:2:"), std::string::npos) << badScript.err;
    EXPECT_EQ(RunPlimbo(dir, "", 0, {"--input", dir.File("none.txt")}).status, 2);
    // "End" is line 3 of the first menu: Up from line 0 wraps onto it.
    const RunResult ended = RunPlimbo(dir, "0 Up\n1 Return\n", 0);
    EXPECT_EQ(ended.status, 0);
    ASSERT_FALSE(ended.trace.empty());
    EXPECT_EQ(ended.trace.back().ev, "quit");
}

TEST(Runner, OptionsThatWouldLoseOutputFail) {
    GameDir dir;
    dir.Level(1, kFlatLevel);
    struct Case {
        const char* name;
        std::string script;
        long long frames;
        std::vector<std::string> extra;
        int status;
        bool played;     // frames ran before the failure was known
        std::string err; // what stderr says, "" for any complaint at all
    };
    const std::string quit = "0 Up\n1 Return\n"; // "End" from the first menu
    const std::string missing = ": No such file or directory";
    const std::string full = ": No space left on device";
    const Case cases[] = {
        {"input is a folder", "", 10, {"--input", dir.Path()}, 2, false, ""},
        {"shot into a missing folder", "", 10, {"--shot", "3=" + dir.File("no/x.bmp")}, 2, false,
         "plimbo: cannot write the picture " + dir.File("no/x.bmp") + missing + "\n"},
        {"shot into a FIFO nobody reads", "", 10, {"--shot", "3=" + dir.File("pipe")}, 2, false, ""},
        {"shot past the frames", "", 10, {"--shot", "11=" + dir.File("x.bmp")}, 2, false, ""},
        {"trace into a missing folder", "", 10, {"--trace", dir.File("no/t.jsonl")}, 2, false,
         "plimbo: cannot write the trace " + dir.File("no/t.jsonl") + missing + "\n"},
        {"trace onto a full disk", NewGameThen(""), 10, {"--trace", "/dev/full"}, 1, true,
         "plimbo: cannot write the trace /dev/full" + full + "\n"},
        {"shot onto a full disk", NewGameThen(""), 10, {"--shot", "3=/dev/full"}, 1, true,
         "plimbo: cannot write the picture /dev/full" + full + "\n"},
        {"shot the run never reaches", quit, 0, {"--shot", "50=" + dir.File("x.bmp")}, 1, true, ""},
    };
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunPlimbo(dir, c.script, c.frames, c.extra);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err, "");
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        if (!c.played) {
            EXPECT_TRUE(r.trace.empty());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.bmp")));
}

TEST(Runner, KeysFromAFifoPlayAsTheyArriveAndFramesEndTheRun) {
    // The writer sends the keys in two parts and never closes the FIFO: the run plays the
    // first part, waits for the second, and ends at --frames without waiting for an end.
    GameDir dir;
    dir.Level(1, kFlatLevel);
    const std::string first = NewGameThen("");
    const std::string second = "20 Right\n30 Up+Right\n45 -\n500 Left\n";
    const RunResult fromFile = RunPlimbo(dir, first + second, 60);
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_FALSE(fromFile.Frames().empty());
    const std::string want = ReadBytes(dir.File("trace.jsonl"));

    const std::string fifo = dir.File("keys.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        (void)!::write(fd, first.data(), first.size());
        ::usleep(300 * 1000);
        (void)!::write(fd, second.data(), second.size());
        ::pause(); // keeps the FIFO open until killed
        ::_exit(0);
    }
    ::alarm(30);
    const RunResult live = RunPlimbo(dir, "", 60, {"--input", fifo});
    ::alarm(0);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(live.status, 0) << live.err;
    EXPECT_EQ(live.err, "");
    EXPECT_EQ(ReadBytes(dir.File("trace.jsonl")), want);
}

TEST(Runner, FramesEndTheRunRightAfterTheirFlip) {
    GameDir dir;
    dir.Level(1, kFlatLevel);
    const RunResult r = RunPlimbo(dir, NewGameThen(""), 25);
    EXPECT_EQ(r.status, 0);
    const auto frames = r.Frames();
    ASSERT_FALSE(frames.empty());
    // Flip 1 is the level's first picture; each play frame logs after its own flip.
    EXPECT_EQ(frames.front().Flip(), 2);
    EXPECT_EQ(frames.back().Flip(), 24);
    EXPECT_EQ(frames.size(), 23u);
}

TEST(Runner, ALongTraceIsWholeAfterFramesAndAfterAFailure) {
    // Runs long enough that the trace reaches the file in several pieces: walking right into
    // a wall until --frames ends the run, and on a level whose column 1024 fails once the
    // tile pass reaches it.
    const std::vector<std::string> walled = {"AAAAAAAAAA", "AYAAAAAAAB", "BBBBBBBBBB"};
    const std::vector<std::string> wide = {std::string(1100, 'A'), "AY" + std::string(1098, 'A'),
                                           std::string(1100, 'B')};
    const struct {
        const char* name;
        std::vector<std::string> level;
        int status;
        const char* lastEvent;
    } cases[] = {
        {"--frames", walled, 0, "frame"},
        {"failure", wide, 1, "failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        dir.Level(1, c.level);
        const RunResult r = RunPlimbo(dir, NewGameThen("2 Right\n"), 6000);
        EXPECT_EQ(r.status, c.status);
        ASSERT_FALSE(r.trace.empty());
        EXPECT_EQ(r.trace.back().ev, c.lastEvent);
        const auto frames = r.Frames();
        ASSERT_GT(frames.size(), 3000u);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            ASSERT_EQ(frames[i].Flip(), frames[i - 1].Flip() + 1) << i;
        }
    }
}

TEST(Runner, ShotsAreTheFlippedPictures) {
    GameDir dir;
    dir.Level(1, kFlatLevel);
    const std::string menu = dir.File("menu.bmp");
    const std::string play = dir.File("play.bmp");
    const RunResult r =
        RunPlimbo(dir, "0 -\n3 Return\n", 8, {"--shot", "2=" + menu, "--shot", "5=" + play});
    EXPECT_EQ(r.status, 0);
    for (const std::string& path : {menu, play}) {
        const std::string bmp = ReadBytes(path);
        ASSERT_EQ(bmp.size(), 54u + 640u * 480u * 3u) << path;
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // The top-right corner is sky in both pictures: cyan, stored blue, green, red.
        const std::size_t topRight = 54 + (479u * 640u + 639u) * 3u;
        EXPECT_EQ(static_cast<unsigned char>(bmp[topRight + 0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bmp[topRight + 1]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bmp[topRight + 2]), 0x00);
    }
    EXPECT_NE(ReadBytes(menu), ReadBytes(play));
}

TEST(Runner, MissingSheetStopsBeforeTheMenu) {
    GameDir dir;
    dir.Level(1, kFlatLevel);
    std::remove(dir.File("Ani.bmp").c_str());
    const RunResult r = RunPlimbo(dir, NewGameThen(""), 10);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Ani.bmp"), std::string::npos) << r.err;
    EXPECT_TRUE(r.All("menu").empty());
}

} // namespace
} // namespace plimbo::test
