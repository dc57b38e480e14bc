// The menu: key latches, wrap, Speed and Sound, the choices, quitting, and its picture.
#include "tests/render/DrawingFixture.h"
#include "game/sim/Plimbo.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace plimbo::test {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlack = 0;
// A menu that has not left after this many pictures is stuck.
constexpr std::int64_t kStuck = 500;

// Thrown from a Present to stop the menu once the picture a test looks at was shown.
struct Shown {};

struct Seen {
    int choice, speed, soundOn;
    friend bool operator==(const Seen&, const Seen&) = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.choice << ", " << s.speed << ", " << s.soundOn << "}";
}

class Menu : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        g.world.SoundOn = kTrue;
        g.world.NoGame = kTrue;
        platform.onPresent = [this] {
            seen.push_back(
                {g.screen.MenuChoice.Value(), g.screen.Speed.Value(), g.world.SoundOn.Value()});
            if (platform.presented > kStuck) {
                throw std::runtime_error("the menu did not leave");
            }
        };
    }
    // Keys by pass, as a key script: pass p reads the keys of the last line at or before p.
    void Script(const std::string& text) { platform.keys = KeyScript::Parse(text, "menu test"); }
    std::vector<Seen> seen; // the state shown by each picture
};

TEST_F(Menu, ReturnOnNewGameLeavesWithoutShowingThatPass) {
    Script("0 Return\n");
    MenuLoop(g);
    EXPECT_EQ(platform.presented, 0);
    EXPECT_EQ(g.world.ResumeRequested, kFalse);
    EXPECT_EQ(g.screen.MenuChoice, 0);
    // The frames that follow draw in the play size and red.
    const Display& d = g.screen.display;
    EXPECT_EQ(d.WindowFont, (FontSpec{"Century Gothic", 24}));
    EXPECT_EQ(d.BufferFont(), (FontSpec{"Century Gothic", 24}));
    EXPECT_EQ(d.TextColour(), 255u);
}

TEST_F(Menu, KeysActOncePerPressAndTheChoiceWraps) {
    Script("0 Down\n3 -\n4 Down\n5 -\n6 Down\n7 -\n8 Down\n9 -\n"
           "10 Up\n12 -\n13 Up\n14 -\n15 Up\n16 -\n17 Up\n18 -\n"
           "19 Return\n");
    MenuLoop(g);
    std::vector<int> choices;
    for (const Seen& s : seen) {
        choices.push_back(s.choice);
    }
    // Held for three passes, Down moves once; Down on the last line (3) goes to 0; Up on 0 goes
    // to the last line.
    EXPECT_EQ(choices, (std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3, 0, 0, 3, 3, 3, 2, 2, 1, 1, 0, 0}));
    EXPECT_EQ(g.world.ResumeRequested, kFalse);
}

TEST_F(Menu, DuringAGameResumeIsLineZeroAndTheLastLineIsFour) {
    g.world.NoGame = kFalse;
    Script("0 Up\n1 -\n2 Down\n3 -\n4 Return\n");
    MenuLoop(g);
    EXPECT_EQ(seen, (std::vector<Seen>{{4, 0, -1}, {4, 0, -1}, {0, 0, -1}, {0, 0, -1}}));
    EXPECT_EQ(g.world.ResumeRequested, kTrue);
}

TEST_F(Menu, NewGameDuringAGameIsLineOne) {
    g.world.NoGame = kFalse;
    Script("0 Down\n1 Return\n");
    MenuLoop(g);
    EXPECT_EQ(g.screen.MenuChoice, 1);
    EXPECT_EQ(g.world.ResumeRequested, kFalse);
}

TEST_F(Menu, SpeedAndSoundChangeOnlyOnTheirLines) {
    g.screen.Speed = 0;
    // On New Game, Left does nothing. On Speed: Left at 0 stays 0, Right makes 1 (held for two
    // passes: once) and 2, Return does nothing. On Sound: Left turns it off, Right on, Right off,
    // Return does nothing. Then up to New Game.
    Script("0 Left\n1 -\n2 Down\n"
           "3 Left\n4 -\n5 Right\n7 -\n8 Right\n9 -\n10 Return\n11 -\n12 Down\n"
           "13 Left\n14 -\n15 Right\n16 -\n17 Right\n18 Return\n"
           "19 Up\n20 -\n21 Up\n22 -\n23 Return\n");
    MenuLoop(g);
    ASSERT_EQ(seen.size(), 23u);
    // Every picture, one a pass; the Return of pass 23 leaves without one.
    EXPECT_EQ(seen, (std::vector<Seen>{{0, 0, -1}, {0, 0, -1}, {1, 0, -1}, {1, 0, -1}, {1, 0, -1},
                                       {1, 1, -1}, {1, 1, -1}, {1, 1, -1}, {1, 2, -1}, {1, 2, -1},
                                       {1, 2, -1}, {1, 2, -1}, {2, 2, -1}, {2, 2, 0},  {2, 2, 0},
                                       {2, 2, -1}, {2, 2, -1}, {2, 2, 0},  {2, 2, 0},  {1, 2, 0},
                                       {1, 2, 0},  {0, 2, 0},  {0, 2, 0}}));
    EXPECT_EQ(g.screen.Speed, 2);
    EXPECT_EQ(g.world.SoundOn, kFalse);
    EXPECT_EQ(g.screen.MenuChoice, 0);
}

TEST_F(Menu, SpeedStopsAtFiftyAndALatchCountedOnItsLineWaitsForARelease) {
    g.screen.Speed = 49;
    g.screen.MenuChoice = 1;
    // Right makes 50 and then stays 50; Left makes 49, then Up goes to New Game with Left still
    // held, released there while Left is not read; back on Speed Left's latch is still set; Left
    // again, seen up on the Speed line before, acts.
    Script("0 Right\n1 -\n2 Right\n3 -\n"
           "4 Left\n5 Left+Up\n6 -\n7 Down+Left\n9 -\n"
           "10 Left\n11 Up\n12 Return\n");
    MenuLoop(g);
    ASSERT_EQ(seen.size(), 12u);
    // Every picture, one a pass; the Return of pass 12 leaves without one.
    // clang-format off
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 50, -1}, {1, 50, -1}, {1, 50, -1}, {1, 50, -1},
                                       {1, 49, -1}, {0, 49, -1}, {0, 49, -1}, {1, 49, -1},
                                       {1, 49, -1}, {1, 49, -1}, {1, 48, -1}, {0, 48, -1}}));
    // clang-format on
}

TEST_F(Menu, EachPassYieldsFlipsAndPausesThirtyMilliseconds) {
    Script("3 Return\n");
    MenuLoop(g);
    EXPECT_EQ(platform.presented, 3);
    EXPECT_EQ(g.flips, 3);
    EXPECT_EQ(platform.yields, 3);
    EXPECT_EQ(platform.slept, (std::vector<int>{30, 30, 30}));
}

TEST_F(Menu, EndClosesTheSongGivesTheDisplayBackAndEnds) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "during a game" : "no game");
        g.world.NoGame = inGame ? kFalse : kTrue;
        g.world.SoundOn = kFalse; // the close is sent whatever the sound setting
        g.screen.MenuChoice = 0;
        platform.keys = {};
        platform.music.clear();
        platform.closed = 0;
        InitScreen(g);
        const std::int64_t start = platform.presented;
        Script(std::to_string(start) + " Up\n" + std::to_string(start + 1) + " Return\n");
        try {
            MenuLoop(g);
            FAIL() << "the menu returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        }
        EXPECT_EQ(platform.music, (std::vector<std::string>{"close \"/fake/game/bomber.mid\""}));
        EXPECT_EQ(platform.closed, 1);
        EXPECT_FALSE(g.screen.display.Created());
    }
}

TEST_F(Menu, AClosedWindowQuitsAtTheNextPass) {
    platform.quitAfter = 2;
    EXPECT_THROW(MenuLoop(g), ProgramEnd);
    EXPECT_EQ(platform.presented, 2);
    EXPECT_EQ(platform.closed, 1);
    EXPECT_EQ(platform.music.size(), 1u);
}

TEST_F(Menu, LinesAreCentredAndTheChoiceIsRed) {
    constexpr int h = FakeRasterizer::kLineHeight;
    constexpr int cw = FakeRasterizer::kCharWidth;
    struct Line {
        const char* text;
        std::uint32_t colour;
    };
    struct Case {
        int noGame, choice;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {kTrue,
         1,
         {{"New Game", kBlack}, {"Speed: 7", kRed}, {"Sound: True", kBlack}, {"End", kBlack}}},
        {kFalse,
         4,
         {{"Resume", kBlack},
          {"New Game", kBlack},
          {"Speed: 7", kBlack},
          {"Sound: True", kBlack},
          {"End", kRed}}},
    };
    for (const Case& c : cases) {
        g.world.NoGame = c.noGame;
        g.screen.MenuChoice = c.choice;
        g.screen.Speed = 7;
        platform.onPresent = [] { throw Shown{}; };
        EXPECT_THROW(MenuLoop(g), Shown);
        const Surface& shown = platform.lastPicture;
        // Line k has its top at 204 + (k - 1) h.
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const int width = cw * static_cast<int>(std::string(c.lines[k].text).size());
            const int x = 320 - width / 2;
            const int y = 204 + (static_cast<int>(k) - 1) * h;
            EXPECT_TRUE(RegionIs(shown, {x, y, x + width, y + h}, c.lines[k].colour))
                << c.lines[k].text;
            EXPECT_TRUE(RegionIs(shown, {x - 5, y, x, y + h}, kSkyColour)) << c.lines[k].text;
            EXPECT_TRUE(RegionIs(shown, {x + width, y, x + width + 5, y + h}, kSkyColour));
        }
        const int below = 204 + (static_cast<int>(c.lines.size()) - 1) * h;
        EXPECT_TRUE(RegionIs(shown, {0, below, 640, 480}, kSkyColour));
        EXPECT_TRUE(RegionIs(shown, {0, 0, 640, 204 - h}, kSkyColour));
        EXPECT_EQ(platform.fakeText.renderedIn, (FontSpec{"Century Gothic", 36}));
    }
}

TEST_F(Menu, HalfPixelPlacesRoundToEven) {
    platform.fakeText.charWidth = 5; // "End" 15 wide: 312.5; "Sound: True" 55 wide: 292.5
    g.screen.MenuChoice = 3;
    platform.onPresent = [] { throw Shown{}; };
    EXPECT_THROW(MenuLoop(g), Shown);
    const Surface& shown = platform.lastPicture;
    // "Sound: True" is the widest line: 292 to 347.
    EXPECT_EQ(DrawnArea(shown, kSkyColour), (Rect32{292, 184, 347, 264}));
    EXPECT_TRUE(RegionIs(shown, {312, 244, 327, 264}, kRed));
    EXPECT_TRUE(RegionIs(shown, {292, 224, 347, 244}, kBlack));
}

TEST_F(Menu, TraceRecordsTheVisitAndTheChoice) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("plimbo_menu_trace_" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(g.trace.Open(path.string()));
    g.screen.Speed = 3;
    Script("2 Return\n");
    MenuLoop(g);
    g.trace = Trace();
    std::ifstream in(path);
    std::string menu;
    std::string choice;
    std::getline(in, menu);
    std::getline(in, choice);
    std::filesystem::remove(path);
    EXPECT_NE(menu.find("\"ev\":\"menu\""), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"flip\":0"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"NoGame\":-1"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"Speed\":3"), std::string::npos) << menu;
    EXPECT_NE(choice.find("\"ev\":\"choice\""), std::string::npos) << choice;
    EXPECT_NE(choice.find("\"flip\":2"), std::string::npos) << choice;
    EXPECT_NE(choice.find("\"item\":\"New Game\""), std::string::npos) << choice;
}

} // namespace
} // namespace plimbo::test
