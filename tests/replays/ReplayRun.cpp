// Running plimbo --headless and reading its trace.
#include "tests/replays/ReplayRun.h"

#include "game/sim/render/Display.h"
#include "sheet/SheetLayout.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plimbo::test {
namespace {

constexpr int kPlayerWidth = sprite::kPlayerRight.w * kGameSheetScale;
constexpr int kPlayerHeight = kGameCellPx;

// An integer field of a trace line, or nullopt when the line has none of that name.
std::optional<long long> IntField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(line.substr(at + key.size()));
}

std::string TextField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

int Field(const std::string& line, const std::string& name) {
    const auto v = IntField(line, name);
    EXPECT_TRUE(v.has_value()) << "no " << name << " in " << line;
    return v ? static_cast<int>(*v) : 0;
}

std::vector<ReplayEvent> ReadEvents(const std::filesystem::path& trace) {
    std::vector<ReplayEvent> events;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        ReplayEvent e;
        e.ev = TextField(line, "ev");
        e.flip = IntField(line, "flip").value_or(-1);
        if (e.ev == "level") {
            e.n = Field(line, "n");
        } else if (e.ev == "frame") {
            e.lives = Field(line, "Lives");
            e.health = Field(line, "Health");
            e.maxHealth = Field(line, "MaxHealth");
            e.coins = Field(line, "Coins");
            e.fps = Field(line, "Fps");
            e.playerX = Field(line, "PlayerX");
            e.playerY = Field(line, "PlayerY");
            e.camX = Field(line, "CamX");
            e.camY = Field(line, "CamY");
        }
        events.push_back(std::move(e));
    }
    return events;
}

} // namespace

std::int64_t LastScriptFlip(const std::string& scriptPath) {
    std::ifstream in(scriptPath);
    EXPECT_TRUE(in.good()) << "cannot read " << scriptPath;
    // A step line starts with its flip count and a blank; comments and blank lines do not.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::int64_t last = -1;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = std::find_if_not(line.begin(), line.end(), blank);
        const auto end =
            std::find_if_not(first, line.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (end != first && end != line.end() && blank(*end)) {
            last = std::stoll(std::string(first, end));
        }
    }
    return last;
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    return RunToEnd(program, args).status.value_or(-1);
}

ReplayResult RunReplay(const std::string& gameDir, const std::string& scriptPath,
                       std::int64_t frames, std::optional<int> level) {
    const auto trace = std::filesystem::temp_directory_path() /
                       ("plimbo-replay-" + std::to_string(::getpid()) + "-" +
                        std::filesystem::path(scriptPath).stem().string() + ".jsonl");
    std::vector<std::string> args{
        "--headless", "--game-dir",           gameDir,   "--input",     scriptPath,
        "--frames",   std::to_string(frames), "--trace", trace.string()};
    if (level) {
        args.insert(args.end(), {"--level", std::to_string(*level)});
    }
    ReplayResult result;
    result.status = RunProgram(PLIMBO_GAME_PROGRAM, args);
    result.events = ReadEvents(trace);
    std::filesystem::remove(trace);
    return result;
}

void ExpectLevelsFinished(const ReplayResult& run, int first, int last, int levelCount) {
    ASSERT_EQ(run.status, 0) << "the game did not end as --frames ends it";
    std::vector<int> started;
    std::vector<int> expected;
    for (int n = first; n <= last + (last < levelCount ? 1 : 0); ++n) {
        expected.push_back(n);
    }
    bool won = false;
    bool firstFrame = false;
    int lives = -1;
    for (const ReplayEvent& e : run.events) {
        ASSERT_NE(e.ev, "failure") << "at flip " << e.flip;
        if (e.ev == "won") {
            won = true;
            break;
        }
        if (e.ev == "level") {
            started.push_back(e.n);
            if (e.n == last + 1) {
                break;
            }
            firstFrame = true;
        }
        if (e.ev == "frame") {
            if (lives >= 0) {
                EXPECT_GE(e.lives, lives) << "a life was lost at flip " << e.flip;
            }
            lives = e.lives;
            if (firstFrame) {
                const int x = e.playerX + e.camX;
                const int y = e.playerY + e.camY;
                EXPECT_TRUE(x >= 0 && x + kPlayerWidth <= kViewWidth && y >= 0 &&
                            y + kPlayerHeight <= kViewHeight)
                    << "level " << started.back() << " starts with the player off the screen at ("
                    << x << ", " << y << ")";
                firstFrame = false;
            }
        }
    }
    EXPECT_EQ(started, expected);
    EXPECT_EQ(won, last == levelCount);
}

} // namespace plimbo::test
