// The cost of one play frame (logic and drawing, no present) on a typical and on a stress
// level, beside a memcpy of the back buffer; then the wall time of a 20,000-frame headless run.
#include "game/Game.h"
#include "game/Plimbo.h"
#include "game/VbScreen.h"
#include "game/platform/HeadlessPlatform.h"
#include "level/Catalogue.h"
#include "level/SheetLayout.h"
#include "pixels/BmpFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace plimbo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferBytes = static_cast<std::size_t>(kViewWidth) * kViewHeight * 4;
constexpr int kTypicalColumns = 200;
constexpr int kTypicalRows = 15;
constexpr int kTypicalActors = 30;
constexpr int kStressActors = 1000;
constexpr int kHeadlessFrames = 20000;

// A folder with the sheets and one level, removed at exit.
class BenchFolder {
public:
    explicit BenchFolder(const std::vector<std::string>& rows) {
        std::string pattern = (fs::temp_directory_path() / "plimbo-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        CopyOrMakeSheet(kTileSheetFile, kGameSheetWidth, kGameSheetHeight);
        CopyOrMakeSheet(kCoinSheetFile, kCoinSheetWidth, kCoinSheetHeight);
        std::ofstream level(path_ / "Level1.dat", std::ios::binary);
        level << rows.front().size() - 1 << ',' << rows.size() - 1 << "\r\n";
        for (const std::string& r : rows) {
            level << r << "\r\n";
        }
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }

private:
    void CopyOrMakeSheet(const char* name, int w, int h) {
#ifdef PLIMBO_ASSET_DIR
        const fs::path real = fs::path(PLIMBO_ASSET_DIR) / name;
        if (fs::exists(real)) {
            fs::copy_file(real, path_ / name);
            return;
        }
#endif
        // Without the real art: every third pixel white, so keyed copies skip some.
        Surface s(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                s.At(x, y) =
                    (x + y) % 3 == 0 ? 0x00FFFFFFu : 0x00336699u + static_cast<unsigned>(x);
            }
        }
        WriteBmpFile((path_ / name).string(), s);
    }
    fs::path path_;
};

// 200 x 15: floor, platforms, boxes, coins, a few pits, 30 walkers, the finish at the end.
std::vector<std::string> TypicalLevel() {
    std::vector<std::string> rows(kTypicalRows, std::string(kTypicalColumns, 'A'));
    for (int c = 0; c < kTypicalColumns; ++c) {
        rows[13][static_cast<std::size_t>(c)] = c % 37 == 36 ? 'A' : 'C';
        rows[14][static_cast<std::size_t>(c)] = c % 37 == 36 ? 'A' : 'B';
        if (c % 9 == 4) {
            rows[9][static_cast<std::size_t>(c)] = "JKQRI"[c % 5];
            rows[8][static_cast<std::size_t>(c)] = 'I';
        }
        if (c % 23 == 11) {
            rows[12][static_cast<std::size_t>(c)] = 'T';
        }
    }
    rows[0].assign(kTypicalColumns, 'A');
    rows[12][0] = 'B';
    rows[12][kTypicalColumns - 1] = 'B';
    rows[12][kTypicalColumns - 3] = 'Z';
    rows[12][2] = 'Y';
    int placed = 0;
    for (int c = 10; placed < kTypicalActors && c < kTypicalColumns - 4; c += 6) {
        rows[12][static_cast<std::size_t>(c)] =
            placed % 3 == 0 ? 'O' : (placed % 3 == 1 ? 'N' : 'P');
        ++placed;
    }
    return rows;
}

// One screen-sized walled room; the 1000 walkers are put in by the benchmark itself, all in
// view, so every one is both updated and drawn.
std::vector<std::string> StressRoom() {
    constexpr int kColumns = 20;
    constexpr int kRows = 15;
    std::vector<std::string> rows(kRows, std::string(kColumns, 'A'));
    for (auto& r : rows) {
        r.front() = 'B';
        r.back() = 'B';
    }
    rows[kRows - 1].assign(kColumns, 'B');
    rows[kRows - 2][1] = 'Y';
    return rows;
}

// A game in play on the folder's level, kept from harm so every frame is an ordinary one.
class PlayingGame {
public:
    explicit PlayingGame(const std::vector<std::string>& rows) : folder_(rows) {
        HeadlessOptions options;
        options.gameDir = folder_.Path();
        platform_ = std::make_unique<HeadlessPlatform>(std::move(options));
        game_ = std::make_unique<Game>(*platform_);
        InitScreen(*game_);
        game_->world.SoundOn = kTrue;
        NewGameReset(*game_);
        StartLevel(*game_, game_->world.LevelNo);
    }
    // Fills the table with walkers of two kinds spread over the room.
    void Crowd(int count) {
        constexpr int kPerRow = 34;
        for (int i = 0; i < count; ++i) {
            const ActorKind kind = i % 2 ? ActorKind::Duck : ActorKind::WalkingMushroom;
            SpawnActor(*game_, 32 + (i % kPerRow) * 16, 32 + (i / kPerRow) * 12,
                       static_cast<std::int16_t>(kind));
        }
    }
    int LiveActors() const {
        int n = 0;
        for (const ActorRec& a : game_->world.Actors) {
            n += a.Alive.IsTrue() ? 1 : 0;
        }
        return n;
    }
    void Frame() {
        game_->world.Blink = 50; // protection: no death falls inside a measured frame
        PlayFrame(*game_);
    }

private:
    BenchFolder folder_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Game> game_;
};

void BM_BackBufferMemcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kBufferBytes, 0x5A);
    std::vector<std::uint8_t> to(kBufferBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBufferBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_PlayFrameTypical(benchmark::State& state) {
    PlayingGame game(TypicalLevel());
    for (auto _ : state) {
        game.Frame();
    }
    state.counters["actors"] = game.LiveActors();
}

void BM_PlayFrameStress(benchmark::State& state) {
    PlayingGame game(StressRoom());
    game.Crowd(kStressActors);
    for (auto _ : state) {
        game.Frame();
    }
    state.counters["actors"] = game.LiveActors();
}

BENCHMARK(BM_BackBufferMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameStress)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                seconds[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

// Runs plimbo --headless for 20,000 frames of the typical level, walking right and starting
// a new game whenever the menu comes back.
double TimeHeadlessRun() {
    BenchFolder folder(TypicalLevel());
    const std::string keys = folder.Path() + "/keys.txt";
    std::ofstream(keys) << "0 Return+Right\n";
    std::vector<std::string> args = {
        PLIMBO_BINARY, "--headless", "--game-dir", folder.Path(),
        "--input",     keys,         "--frames",   std::to_string(kHeadlessFrames)};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, PLIMBO_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plimbo::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& s = reporter.seconds;
    const auto copy = s.find("BM_BackBufferMemcpy");
    if (copy != s.end()) {
        for (const char* name : {"BM_PlayFrameTypical", "BM_PlayFrameStress"}) {
            const auto it = s.find(name);
            if (it != s.end()) {
                std::printf("%s: %.3f ms a frame = %.1f x the back buffer memcpy (%.3f ms)\n", name,
                            it->second * 1e3, it->second / copy->second, copy->second * 1e3);
            }
        }
    }
    std::printf("goals: typical frame < 0.3 ms, stress frame < 2 ms\n");
    const double headless = plimbo::TimeHeadlessRun();
    if (headless < 0) {
        std::printf("plimbo --headless, %d frames: the run failed\n", plimbo::kHeadlessFrames);
        return 1;
    }
    std::printf("plimbo --headless, %d frames of the 200 x 15 level: %.2f s (goal < 10 s)\n",
                plimbo::kHeadlessFrames, headless);
    return 0;
}
