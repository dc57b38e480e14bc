// The game folder in both layouts, in real folders: a game folder holding programs and data,
// and a system install's <prefix>/games beside <prefix>/share/games/plimbo.
#include "level/GameFolder.h"
#include "sheet/SheetLayout.h"
#include "tests/level/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

namespace fs = std::filesystem;

void PutSheet(const fs::path& folder) {
    fs::create_directories(folder);
    test::WriteBytes((folder / kTileSheetFile).string(), "BM");
}

TEST(GameFolder, AFolderWithTheDataIsTheGameFolder) {
    test::TempDir dir;
    const fs::path game = dir.Path() / "game";
    PutSheet(game);
    fs::create_directories(game / "Plimbomaker");
    // An installed data folder beside it does not take over.
    PutSheet(dir.Path() / "share/games/plimbo");
    EXPECT_EQ(GameFolderFor(game.string()), game.string());
    EXPECT_EQ(EditorGameFolderText((game / "Plimbomaker").string()), game.string() + "/");
}

TEST(GameFolder, ProgramsInGamesReadTheInstalledDataFolder) {
    test::TempDir dir;
    const fs::path games = dir.Path() / "usr/games";
    const fs::path data = dir.Path() / "usr/share/games/plimbo";
    fs::create_directories(games);
    PutSheet(data);
    EXPECT_EQ(InstalledDataFolder(games.string()), data.string());
    EXPECT_EQ(InstalledDataFolder(games.string() + "/"), data.string());
    EXPECT_EQ(GameFolderFor(games.string()), data.string());
    EXPECT_EQ(EditorGameFolderText(games.string()), data.string() + "/");
}

TEST(GameFolder, WithoutDataAnywhereTheFirstFolderStays) {
    test::TempDir dir;
    const fs::path games = dir.Path() / "usr/games";
    fs::create_directories(games);
    // A folder of the sheet's name is no sheet.
    fs::create_directories(dir.Path() / "usr/share/games/plimbo" / kTileSheetFile);
    EXPECT_FALSE(HoldsGameData((dir.Path() / "usr/share/games/plimbo").string()));
    EXPECT_EQ(GameFolderFor(games.string()), games.string());
    EXPECT_EQ(EditorGameFolderText(games.string()), (dir.Path() / "usr").string() + "/");
    EXPECT_EQ(InstalledDataFolder("/"), "/share/games/plimbo");
}

} // namespace
} // namespace plimbo
