// Which game and prover F5 and F6 start, in real folders of both layouts: the game folder
// above the editor's sub-folder, and a system install's games folder holding all three.
#include "editor/ui/PlayTest.h"
#include "tests/level/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

namespace fs = std::filesystem;

void PutProgram(const fs::path& path) {
    fs::create_directories(path.parent_path());
    test::WriteBytes(path.string(), "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
}

TEST(PlayPrograms, TheGameFolderAboveTheEditorComesFirst) {
    test::TempDir dir;
    const fs::path game = dir.Path() / "game";
    PutProgram(game / "plimbo");
    // A stray program beside the editor does not take over.
    PutProgram(game / "Plimbomaker" / "plimbo");
    const PlayPrograms p = ProgramsBeside((game / "Plimbomaker").string());
    EXPECT_EQ(p.game, (game / "plimbo").string());
    EXPECT_EQ(p.prove, (game / "plimbo-prove").string());
}

TEST(PlayPrograms, AnInstalledEditorStartsThoseBesideIt) {
    test::TempDir dir;
    const fs::path games = dir.Path() / "usr/games";
    PutProgram(games / "plimbo");
    PutProgram(games / "plimbomaker");
    const PlayPrograms p = ProgramsBeside(games.string());
    EXPECT_EQ(p.game, (games / "plimbo").string());
    EXPECT_EQ(p.prove, (games / "plimbo-prove").string());
}

} // namespace
} // namespace plimbo
