// Choosing the soundfont the song is played with.
#include "game/platform/sdl/SoundFontChoice.h"

#include <gtest/gtest.h>
#include <set>

namespace plimbo {
namespace {

auto Existing(std::set<std::string> files) {
    return [files = std::move(files)](const std::string& p) { return files.count(p) != 0; };
}

TEST(SoundFontChoice, MixerDefaultThatExistsIsKept) {
    EXPECT_FALSE(ChooseSoundFont("/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                 Existing({"/usr/share/sounds/sf2/FluidR3_GM.sf2"})));
    // One existing file in the list is enough.
    EXPECT_FALSE(ChooseSoundFont("/missing.sf2;/mine.sf2", Existing({"/mine.sf2"})));
}

TEST(SoundFontChoice, InstalledFontIsFoundWhenTheDefaultIsMissing) {
    EXPECT_EQ(ChooseSoundFont(nullptr, Existing({"/usr/share/sounds/sf2/TimGM6mb.sf2"})),
              "/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_EQ(ChooseSoundFont("/missing.sf2", Existing({"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                        "/usr/share/sounds/sf2/default-GM.sf2"})),
              "/usr/share/sounds/sf2/default-GM.sf2"); // the system's chosen default first
}

TEST(SoundFontChoice, NoFontAnywhereLeavesTheMixerAlone) {
    EXPECT_FALSE(ChooseSoundFont(nullptr, Existing({})));
    EXPECT_FALSE(ChooseSoundFont("", Existing({})));
}

} // namespace
} // namespace plimbo
