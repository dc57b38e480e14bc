// Path texts: the editor's level folder, its level files, the game's level files.
#include "base/Paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

TEST(Paths, GetPathIsTheFolderAboveWithItsSeparator) {
    EXPECT_EQ(GetPath("/games/plimbo/Plimbomaker"), "/games/plimbo/");
    EXPECT_EQ(GetPath("/"), "/");
    EXPECT_EQ(GetPath("Plimbomaker"), "");
    EXPECT_EQ(GetPath("/Plimbomaker"), "/");
}

TEST(Paths, LevelFileNames) {
    EXPECT_EQ(EditorLevelPath("/games/plimbo/", "Level1"), "/games/plimbo/Level1.dat");
    EXPECT_EQ(EditorLevelPath("/g/", " my level "), "/g/ my level .dat"); // used as typed
    EXPECT_EQ(EditorLevelPath("/g/", ""), "/g/.dat");
    EXPECT_EQ(EditorLevelPath("", "Level2"), "Level2.dat");
    EXPECT_EQ(GameLevelPath("/games/plimbo", 1), "/games/plimbo/Level1.dat");
    EXPECT_EQ(GameLevelPath("/games/plimbo", 12), "/games/plimbo/Level12.dat");
    EXPECT_EQ(GameLevelPath("/", 3), "//Level3.dat");
}

TEST(Paths, ProgramFolderIsTheExecutablesNotTheCurrentFolder) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    EXPECT_EQ(ProgramFolder(), exe.parent_path().string());
    std::filesystem::current_path(before);
}

} // namespace
} // namespace plimbo
