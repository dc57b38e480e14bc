// The player's level folder beside a game folder. The read-only case is driven for real, as an
// ordinary user, by the package check (tests/package); here the folder's name and the rule
// that a writable game folder ignores it.
#include "base/Paths.h"
#include "level/PlayerLevels.h"
#include "tests/level/TempDir.h"
#include "tests/level/Unprivileged.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <optional>

namespace plimbo {
namespace {

// Sets or clears one environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlayerLevelFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/plimbo/"},
        {"/data/", "/home/p", "/data/plimbo/"},
        {"relative/data", "/home/p", "/home/p/.local/share/plimbo/"}, // not absolute: ignored
        {"", "/home/p", "/home/p/.local/share/plimbo/"},
        {std::nullopt, "/home/p/", "/home/p/.local/share/plimbo/"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "nowhere", ""},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PlayerLevelFolder(), c.folder) << c.xdg.value_or("(unset)");
    }
}

TEST(PlayerLevelFolder, AWritableGameFolderIsTheOnlyOne) {
    test::TempDir game;
    test::TempDir data;
    EnvVar xdg("XDG_DATA_HOME", data.Path().string());
    ASSERT_TRUE(MakePlayerLevelFolder(PlayerLevelFolder()));
    test::WriteBytes(PlayerLevelFolder() + "Level7.dat", "1\r\n1\r\nA");
    const std::string folder = game.Path().string();
    ASSERT_TRUE(FolderWritable(folder));
    EXPECT_EQ(FindGameLevel(folder, 7), GameLevelPath(folder, 7));
    EXPECT_EQ(EditorOpenPath(folder + "/", "Level7"), folder + "/Level7.dat");
    EXPECT_EQ(EditorSavePath(folder + "/", "Level7"), folder + "/Level7.dat");
}

TEST(PlayerLevelFolder, ALinkToNothingThereFallsBackAsAMissingFileDoes) {
    // A read-only game folder, as installed, with the player's folder in use beside it.
    test::TempDir game;
    test::TempDir data;
    ::chmod(game.Path().c_str(), 0555);
    ::chmod(data.Path().c_str(), 0755);
    EnvVar xdg("XDG_DATA_HOME", data.Path().string());
    const std::string own = PlayerLevelFolder();
    ASSERT_TRUE(MakePlayerLevelFolder(own));
    ::chmod(own.c_str(), 0755);
    test::WriteBytes(own + "Level2.dat", "1,1\r\nAA\r\nAA\r\n");
    std::filesystem::create_symlink(own + "gone.dat", own + "Level3.dat");
    std::filesystem::create_symlink(own + "Level2.dat", own + "Level4.dat");
    const std::string folder = game.Path().string();
    // Each check is one bit of the child's status, so a failure says which.
    const int wrong = test::RunUnprivileged([&] {
        int bits = 0;
        bits |= FindGameLevel(folder, 2) == own + "Level2.dat" ? 0 : 1;
        bits |= FindGameLevel(folder, 3) == GameLevelPath(folder, 3) ? 0 : 2;
        bits |= FindGameLevel(folder, 4) == own + "Level4.dat" ? 0 : 4;
        bits |= EditorOpenPath(folder + "/", "Level3") == folder + "/Level3.dat" ? 0 : 8;
        bits |= FindGameLevel(folder, 5) == GameLevelPath(folder, 5) ? 0 : 16;
        return bits;
    });
    ::chmod(game.Path().c_str(), 0755);
    EXPECT_EQ(wrong, 0) << "1: a real file, 2: a dangling link, 4: a good link, 8: the editor, "
                           "16: no file";
}

TEST(PlayerLevelFolder, IsMadeWithItsParentsAndRefusesAFile) {
    test::TempDir data;
    const std::string folder = data.File("a/b/plimbo/");
    ASSERT_TRUE(MakePlayerLevelFolder(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(MakePlayerLevelFolder(folder)) << "an existing folder is fine";
    test::WriteBytes(data.File("file"), "x");
    EXPECT_FALSE(MakePlayerLevelFolder(data.File("file") + "/"));
}

} // namespace
} // namespace plimbo
