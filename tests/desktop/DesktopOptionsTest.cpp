// The desktop's own options: values after a blank or "=", and the bad ones refused.
#include "game/options/CommandLine.h"
#include "game/platform/sdl/DesktopOptions.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

// Reads every argument as a desktop option; the ones that are not are returned.
std::vector<std::string> Read(const std::vector<std::string>& args, DesktopOptions& o) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ReadDesktopOption(args, i, o)) {
            rest.push_back(args[i]);
        }
    }
    return rest;
}

TEST(DesktopOptions, ValuesAndDefaults) {
    DesktopOptions o;
    EXPECT_EQ(o.musicVolume, kDefaultMusicVolume);
    EXPECT_EQ(o.effectsVolume, kDefaultEffectsVolume);
    EXPECT_TRUE(o.pauseWhenAway);
    EXPECT_EQ(o.present, PresentChoice::Auto);
    const auto rest = Read({"--window", "--record", "a.keys", "--music-volume=0", "--headless",
                            "--effects-volume", "100", "--no-pause", "--present", "surface"},
                           o);
    EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
    EXPECT_TRUE(o.windowed);
    EXPECT_EQ(o.recordPath, "a.keys");
    EXPECT_EQ(o.musicVolume, 0);
    EXPECT_EQ(o.effectsVolume, 100);
    EXPECT_FALSE(o.pauseWhenAway);
    EXPECT_EQ(o.present, PresentChoice::Surface);
    EXPECT_EQ(o.desktopOnly,
              (std::vector<std::string>{"--record", "--music-volume", "--effects-volume",
                                        "--no-pause", "--present"}));
    Read({"--present=gl"}, o);
    EXPECT_EQ(o.present, PresentChoice::Gl);
}

TEST(DesktopOptions, HelpGivesTheDefaultVolumes) {
    const std::string help(kDesktopOptionsHelp);
    EXPECT_NE(help.find("song's volume, 0 to 100 (default " + std::to_string(kDefaultMusicVolume) +
                        ")"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("effects' volume, 0 to 100 (default " +
                        std::to_string(kDefaultEffectsVolume) + ")"),
              std::string::npos)
        << help;
}

TEST(DesktopOptions, BadValuesAreUsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--music-volume", "101"},
             {"--music-volume=-1"},
             {"--effects-volume", "5x"},
             {"--effects-volume="},
             {"--music-volume"},
             {"--record"},
             {"--record="},
             {"--no-pause=1"},
             {"--window=yes"},
             {"--present", "GL"},
             {"--present=auto"},
             {"--present"},
         }) {
        DesktopOptions o;
        EXPECT_THROW(Read(args, o), UsageError) << args.front();
    }
}

} // namespace
} // namespace plimbo
