// The search's platform reads a level file once: later starts parse the bytes it kept, and a
// file it cannot keep is read, and fails, as the game reads it.
#include "prove/search/SearchPlatform.h"
#include "game/sim/render/BlankText.h"
#include "tests/level/GridRows.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace plimbo::test {
namespace {

TEST(SearchPlatformTest, KeepsTheBytesOfTheFileItReadFirst) {
    TempDir dir;
    SearchPlatform platform(dir.Path().string(), MakeBlankText);
    int calls = 0;
    CellByteSet watched{};
    watched['Y'] = true;
    const CellHook hook{watched, [&](Grid&, Int16, Int16) { ++calls; }};
    const std::string one = dir.File("one.dat");
    const std::string two = dir.File("two.dat");
    WriteBytes(one, "2,0\r\nBYB\r\n");
    WriteBytes(two, "1,0\r\nYY\r\n");
    Grid g;
    platform.ReadLevelFile(one, g, hook);
    EXPECT_EQ(RowText(g, 0), "BYB");
    // Changed on disk: the search goes on with the level it began with.
    WriteBytes(one, "2,0\r\nCCC\r\n");
    platform.ReadLevelFile(one, g, hook);
    EXPECT_EQ(RowText(g, 0), "BYB");
    EXPECT_EQ(calls, 2);
    // Another file is read anew, and so is the first one after it.
    platform.ReadLevelFile(two, g, hook);
    EXPECT_EQ(RowText(g, 0), "YY");
    platform.ReadLevelFile(one, g, hook);
    EXPECT_EQ(RowText(g, 0), "CCC");
    EXPECT_EQ(calls, 4);
}

TEST(SearchPlatformTest, AFileItCannotReadFailsAsTheGamesRead) {
    TempDir dir;
    SearchPlatform platform(dir.Path().string(), MakeBlankText);
    for (const std::string& path : {dir.File("missing.dat"), dir.Path().string()}) {
        int searchNumber = 0;
        int gameNumber = 0;
        std::string searchPath;
        std::string gamePath;
        Grid g;
        try {
            platform.ReadLevelFile(path, g, {});
        } catch (const RuntimeFailure& f) {
            searchNumber = f.Number();
            searchPath = f.Path();
        }
        try {
            ReadLevel(path, g, {});
        } catch (const RuntimeFailure& f) {
            gameNumber = f.Number();
            gamePath = f.Path();
        }
        EXPECT_NE(gameNumber, 0) << path;
        EXPECT_EQ(searchNumber, gameNumber) << path;
        EXPECT_EQ(searchPath, gamePath) << path;
    }
}

} // namespace
} // namespace plimbo::test
