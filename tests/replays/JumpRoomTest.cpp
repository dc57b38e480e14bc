// The room measure of the level tools on a small level whose room is known: over a pit, the
// later starts end where the walk reaches the pit's edge, and a jump that the way does not
// need has all the room the measure counts.
#include "level/Grid.h"
#include "level/LevelFile.h"
#include "prove/search/SearchGames.h"
#include "prove/search/JumpRoom.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 40;
constexpr int kRows = 15;
constexpr int kGroundRow = 12;
constexpr int kPitColumn = 14;

// Flat ground with the start at column 2, a pit of `pit` cells at kPitColumn, the flag near
// the end and a wall there.
Grid PitLevel(int pit) {
    Grid g(Int16(kColumns - 1), Int16(kRows - 1));
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const bool ground = r >= kGroundRow && (c < kPitColumn || c >= kPitColumn + pit);
            g.SetCell(c, r, ground || c == kColumns - 1 ? 'B' : 'A');
        }
    }
    g.SetCell(2, kGroundRow - 1, 'Y');
    g.SetCell(kColumns - 4, kGroundRow - 1, 'Z');
    return g;
}

struct Measured {
    std::vector<JumpRoom> jumps;
    int tightest = -1;
};

// The room of every jump of `route` played on `level`.
Measured Measure(const Grid& level, const std::vector<FrameKeys>& route) {
    const fs::path file =
        fs::temp_directory_path() / ("plimbo-room-" + std::to_string(::getpid()) + ".dat");
    std::ofstream(file, std::ios::binary) << FormatLevel(level);
    SearchSetup setup;
    setup.gameFolder = PLIMBO_GAME_DIR;
    setup.playFile = file.string();
    setup.threads = 1;
    SearchGames games(setup);
    const PlayState start = games.NewGame();
    Measured m;
    m.jumps = MeasureJumpRoom(games, start, route, RoomOptions{});
    fs::remove(file);
    for (const JumpRoom& j : m.jumps) {
        m.tightest = m.tightest < 0 ? j.Room() : std::min(m.tightest, j.Room());
    }
    return m;
}

// Right in every frame, and Up held for a whole jump from frame `jump` on.
std::vector<FrameKeys> WalkAndJump(int jump, int frames = 400) {
    std::vector<FrameKeys> route;
    for (int f = 0; f < frames; ++f) {
        const bool up = f >= jump && f < jump + 10;
        route.push_back(FrameKeys{f + 2, kKeyRight | (up ? kKeyUp : 0U)});
    }
    return route;
}

TEST(JumpRoom, EndsTheLaterSideAtThePitsEdge) {
    // Over a three-cell pit whose edge the walk reaches (x = 440, the last x on the ground) two
    // frames after the jump of frame 45 starts (x = 424): two later starts still clear it, a
    // third would walk off the edge; earlier starts land further left but still beyond it.
    const Grid pit = PitLevel(3);
    const Measured edge = Measure(pit, WalkAndJump(45));
    ASSERT_EQ(edge.jumps.size(), 1U);
    EXPECT_EQ(edge.jumps[0].playerX, 424);
    EXPECT_EQ(edge.jumps[0].later, 2);
    EXPECT_EQ(edge.jumps[0].earlier, RoomOptions{}.most);
    // From the middle of the run-up every start the measure counts clears it.
    EXPECT_EQ(Measure(pit, WalkAndJump(42)).tightest, 2 * RoomOptions{}.most);
}

TEST(JumpRoom, GivesAJumpTheWayDoesNotNeedEveryFrameItCounts) {
    // No pit: walk right, with one jump on the way that changes nothing.
    const Measured m = Measure(PitLevel(0), WalkAndJump(40));
    ASSERT_EQ(m.jumps.size(), 1U);
    EXPECT_EQ(m.jumps[0].frame, 40);
    EXPECT_EQ(m.jumps[0].held, 10);
    const RoomOptions defaults;
    EXPECT_EQ(m.jumps[0].Room(), 2 * defaults.most);
}

} // namespace
} // namespace plimbo::test
