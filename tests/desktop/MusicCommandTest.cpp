// Reading the music command texts.
#include "game/sim/MusicCommand.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

TEST(MusicCommand, TheThreeVerbsWithTheirQuotedPath) {
    EXPECT_EQ(ParseMusicCommand("open \"/games/plimbo/bomber.mid\""),
              (MusicCommand{MusicVerb::Open, "/games/plimbo/bomber.mid"}));
    EXPECT_EQ(ParseMusicCommand("play \"/a b/bomber.mid\""),
              (MusicCommand{MusicVerb::Play, "/a b/bomber.mid"}));
    EXPECT_EQ(ParseMusicCommand("close \"//bomber.mid\""),
              (MusicCommand{MusicVerb::Close, "//bomber.mid"}));
    EXPECT_EQ(ParseMusicCommand("CLOSE \"x.mid\""), (MusicCommand{MusicVerb::Close, "x.mid"}));
    // A folder with quotes of its own.
    EXPECT_EQ(ParseMusicCommand("open \"/games/\"best\" \"/bomber.mid\""),
              (MusicCommand{MusicVerb::Open, "/games/\"best\" \"/bomber.mid"}));
    EXPECT_EQ(ParseMusicCommand("play \"\"\"\""), (MusicCommand{MusicVerb::Play, "\"\""}));
}

TEST(MusicCommand, AnyOtherTextIsNoCommand) {
    const char* texts[] = {
        "",
        "open",
        "open ",
        "open /a/bomber.mid",    // no quotes
        "open \"/a/bomber.mid",  // no closing quote
        "open \"\"",             // no path
        "open \"/a.mid\" extra", // text after the path
        "open  \"/a.mid\"",      // two blanks
        "stop \"/a.mid\"",
        "seek \"/a.mid\" to start",
        "openx \"/a.mid\"",
    };
    for (const char* t : texts) {
        EXPECT_FALSE(ParseMusicCommand(t).has_value()) << t;
    }
}

// The page is handed each verb as its word; the word reads back as the same verb.
TEST(MusicCommand, EachVerbsWordReadsBackAsIt) {
    EXPECT_EQ(MusicVerbWord(MusicVerb::Open), "open");
    for (const MusicVerb verb : {MusicVerb::Open, MusicVerb::Play, MusicVerb::Close}) {
        const std::string text = std::string(MusicVerbWord(verb)) + " \"/a.mid\"";
        EXPECT_EQ(ParseMusicCommand(text), (MusicCommand{verb, "/a.mid"})) << text;
    }
}

} // namespace
} // namespace plimbo
