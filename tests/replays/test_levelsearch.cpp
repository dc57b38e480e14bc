// The level search finds keys through a small level with a pit, a block and a duck, and the
// real game replays them to the finish: the search plays the game as the headless runner does.
#include "level/Grid.h"
#include "level/LevelFile.h"
#include "tests/replays/ReplayRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

// A beam this narrow finds the fixture's finish in a few hundred games' worth of frames.
constexpr const char* kBeam = "16";
constexpr const char* kPerColumn = "4";

// 24 x 15 cells: start, a two-cell pit, a block, a duck walking at the player, the flag, a wall.
Grid FixtureLevel() {
    Grid g(23, 14);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            const bool ground = r >= 12 && c != 8 && c != 9;
            const bool wall = c == 23;
            g.SetCell(c, r, ground || wall ? 'C' : 'A');
        }
    }
    g.SetCell(2, 11, 'Y');
    g.SetCell(14, 11, 'H');
    g.SetCell(18, 11, 'N');
    g.SetCell(21, 11, 'Z');
    return g;
}

class LevelSearch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("plimbo-levelsearch-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* sheet : {"Ting.bmp", "Ani.bmp"}) {
            fs::copy_file(fs::path(PLIMBO_GAME_DIR) / sheet, dir_ / sheet,
                          fs::copy_options::overwrite_existing);
        }
        WriteLevel((dir_ / "Level1.dat").string(), FixtureLevel());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LevelSearch, FindsKeysThatTheGameReplaysToTheFinish) {
    const std::string script = (dir_ / "Level1.keys").string();
    ASSERT_EQ(RunProgram(PLIMBO_LEVELSEARCH_PROGRAM,
                         {"--game-dir", dir_.string(), "--level", "1", "--out", script, "--beam",
                          kBeam, "--per-column", kPerColumn}),
              0);
    const std::int64_t frames = LastScriptFlip(script);
    ASSERT_GT(frames, 0);
    ExpectLevelsFinished(RunReplay(dir_.string(), script, frames, 1), 1, 1, 1);
}

} // namespace
} // namespace plimbo::test
