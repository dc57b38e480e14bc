// `cmake --install` of this build: a self-contained game folder with the editor below it, and
// desktop entries and icons that name the installed files.
#include "tests/desktop/ChildProcess.h"
#include "tests/level/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(InstallLayout, GameFolderEditorEntriesAndIcons) {
    test::TempDir dir;
    // A blank in the folder's name, as in many home folders, must survive the entries' quoting.
    const fs::path prefix = dir.Path() / "my games";
    ASSERT_EQ(test::RunTool({PLIMBO_CMAKE, "--install", PLIMBO_BUILD_DIR, "--prefix", prefix}, {},
                            dir.File("install.txt"), 120s),
              0)
        << test::ReadBytes(dir.File("install.txt"));

    for (const char* file :
         {"plimbo", "Ting.bmp", "Ani.bmp", "jingle.wav", "box.wav", "Nothing.wav", "bomber.mid",
          "Level1.dat", "Plimbomaker/Plimbomaker"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    for (const char* program : {"plimbo", "Plimbomaker/Plimbomaker"}) {
        EXPECT_NE(fs::status(prefix / program).permissions() & fs::perms::owner_exec,
                  fs::perms::none)
            << program;
    }
    for (const char* icon : {"plimbo", "plimbomaker"}) {
        for (const char* size : {"32x32", "48x48", "64x64", "128x128", "256x256"}) {
            EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / size / "apps" /
                                            (std::string(icon) + ".png")))
                << icon << " " << size;
        }
    }
    const std::string game = test::ReadBytes((prefix / "share/applications/plimbo.desktop"));
    EXPECT_NE(game.find("[Desktop Entry]\n"), std::string::npos) << game;
    EXPECT_NE(game.find("\nExec=\"" + (prefix / "plimbo").string() + "\"\n"), std::string::npos)
        << game;
    EXPECT_NE(game.find("\nIcon=" +
                        (prefix / "share/icons/hicolor/256x256/apps/plimbo.png").string() + "\n"),
              std::string::npos)
        << game;
    const std::string editor = test::ReadBytes((prefix / "share/applications/plimbomaker.desktop"));
    EXPECT_NE(editor.find("\nExec=\"" + (prefix / "Plimbomaker/Plimbomaker").string() + "\"\n"),
              std::string::npos)
        << editor;

    // The installed game plays from its own folder, wherever it is started from.
    test::ChildProcess run({(prefix / "plimbo").string(), "--headless", "--frames", "5"}, {},
                           dir.File("run.txt"));
    EXPECT_EQ(run.WaitFor(30s), 0) << test::ReadBytes(dir.File("run.txt"));
}

} // namespace
} // namespace plimbo
