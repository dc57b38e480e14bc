// The cost of one play frame (logic and drawing, no present) on a typical, a stress and a
// tall level, beside floors measured in the same run: a memset of the back buffer plus one
// memcpy of the bytes the frame's copies move, and SDL's own fill and blits of the same
// copies. Then the frame rate of headless runs that write a trace.
#include "bench/RatioReporter.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/Screen.h"
#include "game/platform/headless/HeadlessPlatform.h"
#include "level/Catalogue.h"
#include "sheet/SheetLayout.h"
#include "pixels/BmpFile.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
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
constexpr int kCrowdHeadlessFrames = 5000;
constexpr int kTallColumns = 150;
constexpr int kProtection = 50; // Blink frames: no death falls inside a measured frame

// The goals, as ratios to the floors measured beside them and as headless frame rates.
constexpr double kTypicalGoalOverMemoryFloor = 1.5;
constexpr double kStressGoalOverSdlFloor = 0.6;
constexpr double kTypicalHeadlessGoal = 30000;
constexpr double kCrowdHeadlessGoal = 15000;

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

// The typical level's pattern on `rows` rows: the same ground and boxes at the bottom, empty
// sky above. The tile pass's cost should not follow the height.
std::vector<std::string> TallLevel(int rows) {
    std::vector<std::string> typical = TypicalLevel();
    std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(kTallColumns, 'A'));
    const std::size_t skip = typical.size() - std::min<std::size_t>(typical.size(), out.size());
    for (std::size_t i = 0; i + skip < typical.size(); ++i) {
        out[out.size() - (typical.size() - skip) + i] = typical[i + skip].substr(0, kTallColumns);
    }
    out.back().assign(kTallColumns, 'B');
    return out;
}

// 1000 walkers alive on two shelves above a long corridor: the trace lists every one of them
// in every frame, while only the few in view are moved. The player walks the corridor below
// to the finish. Short enough that no walker walking off the far end reaches x = 32767.
std::vector<std::string> CrowdCorridor() {
    constexpr int kShelves = 2;
    constexpr int kPerShelf = kActorSlots / kShelves;
    constexpr int kFirstWalker = 5;
    constexpr int kColumns = kPerShelf + 2 * kFirstWalker;
    std::vector<std::string> rows(kTypicalRows, std::string(kColumns, 'A'));
    for (int shelf = 0; shelf < kShelves; ++shelf) {
        const auto row = static_cast<std::size_t>(1 + 3 * shelf);
        for (int i = 0; i < kPerShelf; ++i) {
            rows[row][static_cast<std::size_t>(kFirstWalker + i)] = "NOP"[i % 3];
        }
        rows[row + 1].assign(kColumns, 'B');
    }
    rows[kTypicalRows - 1].assign(kColumns, 'B');
    rows[kTypicalRows - 2][1] = 'Y';
    rows[kTypicalRows - 2][kColumns - 2] = 'Z';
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

// One rectangle copy of a frame: where it lands, its size, keyed or opaque.
struct Copy {
    int x;
    int y;
    int w;
    int h;
    bool keyed;
};

// A game in play on the folder's level, kept from harm so every frame is an ordinary one.
class PlayingGame {
public:
    explicit PlayingGame(const std::vector<std::string>& rows) : folder_(rows) {
        HeadlessOptions options;
        options.gameDir = folder_.Path();
        options.paintEveryPicture = true;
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
        game_->world.Blink = kProtection;
        benchmark::DoNotOptimize(PlayFrame(*game_));
    }
    // The copies the frame just drawn made, worked out from the world: the cells with a
    // picture under the view, the actors in view, the player and the status icons. Clipping at
    // the edges is left out, so this is a little more than the frame really moves.
    std::vector<Copy> FrameCopies() const {
        const World& w = game_->world;
        const int camX = w.CamX.Value();
        const int camY = w.CamY.Value();
        std::vector<Copy> copies;
        const int firstCol = -camX / kGameCellPx;
        const int firstRow = -camY / kGameCellPx;
        for (int r = firstRow; r <= firstRow + kViewHeight / kGameCellPx; ++r) {
            for (int c = firstCol; c <= firstCol + kViewWidth / kGameCellPx; ++c) {
                if (r > w.Cells.GridSize(1).Value() || c > w.Cells.GridSize(0).Value()) {
                    continue;
                }
                const CellInfo* cell = FindCell(w.Cells.Cells(c, r));
                if (cell != nullptr && cell->gameDraw != GameDraw::None) {
                    copies.push_back({camX + c * kGameCellPx, camY + r * kGameCellPx, kGameCellPx,
                                      kGameCellPx, cell->gameDraw != GameDraw::Opaque});
                }
            }
        }
        for (const ActorRec& a : w.Actors) {
            const int x = a.X.Value() + camX;
            if (a.Alive.IsTrue() && x > -kGameCellPx && x < kViewWidth) {
                copies.push_back({x, a.Y.Value() + camY, kGameCellPx, kGameCellPx, true});
            }
        }
        constexpr int kFigureWidth = 18;
        copies.push_back({w.PlayerX.Value() + camX, w.PlayerY.Value() + camY, kFigureWidth,
                          kGameCellPx, true});
        copies.push_back({0, 2, kFigureWidth, kGameCellPx, true});
        copies.push_back({kViewWidth - 100, 2, kFigureWidth, kGameCellPx, true});
        for (int j = 1; j <= w.MaxHealth.Value(); ++j) {
            copies.push_back({108 + 32 * j, 2, kGameCellPx, kGameCellPx, true});
        }
        return copies;
    }
    std::string Folder() const { return folder_.Path(); }

private:
    BenchFolder folder_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Game> game_;
};

std::size_t CopiedBytes(const std::vector<Copy>& copies) {
    std::size_t bytes = 0;
    for (const Copy& c : copies) {
        bytes += static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4;
    }
    return bytes;
}

// The two frames the floors are measured for, set up and run for a few frames so the camera
// and the actors stand where a measured frame finds them.
enum class Scene { Typical, Stress };

PlayingGame& SceneGame(Scene scene) {
    static std::optional<PlayingGame> typical;
    static std::optional<PlayingGame> stress;
    std::optional<PlayingGame>& g = scene == Scene::Typical ? typical : stress;
    if (!g) {
        if (scene == Scene::Typical) {
            g.emplace(TypicalLevel());
        } else {
            g.emplace(StressRoom());
            g->Crowd(kStressActors);
        }
        g->Frame();
    }
    return *g;
}

// The memory floor: a memset of the whole back buffer and a memcpy of as many bytes as the
// frame's copies move.
void BM_MemoryFloor(benchmark::State& state) {
    const std::size_t copied = CopiedBytes(SceneGame(static_cast<Scene>(state.range(0))).FrameCopies());
    std::vector<std::uint8_t> buffer(kBufferBytes);
    std::vector<std::uint8_t> tiles(copied, 0x5A);
    for (auto _ : state) {
        std::memset(buffer.data(), 0x11, kBufferBytes);
        // More than a back buffer's worth (a crowd) goes over it again from the top.
        for (std::size_t done = 0; done < copied; done += kBufferBytes) {
            std::memcpy(buffer.data(), tiles.data() + done, std::min(kBufferBytes, copied - done));
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["copied_KB"] = static_cast<double>(copied) / 1024.0;
}

// SDL's floor: SDL_FillRect of a 640 x 480 surface and one SDL_BlitSurface per copy of the
// frame, keyed on white where the frame's copy is keyed, from a sheet-sized surface.
void BM_SdlFloor(benchmark::State& state) {
    const std::vector<Copy> copies = SceneGame(static_cast<Scene>(state.range(0))).FrameCopies();
    SDL_Surface* buffer =
        SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, kGameSheetWidth, kGameSheetHeight, 32,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, kGameSheetWidth, kGameSheetHeight, 32,
                                                        SDL_PIXELFORMAT_RGB888);
    if (buffer == nullptr || opaque == nullptr || keyed == nullptr) {
        state.SkipWithError("SDL cannot make surfaces");
        return;
    }
    // Every third pixel white, as the made-up sheets have it.
    auto* px = static_cast<std::uint32_t*>(keyed->pixels);
    for (int i = 0; i < keyed->w * keyed->h; ++i) {
        px[i] = i % 3 == 0 ? 0x00FFFFFFu : 0x00336699u;
    }
    SDL_BlitSurface(keyed, nullptr, opaque, nullptr);
    SDL_SetColorKey(keyed, SDL_TRUE, 0x00FFFFFFu);
    for (auto _ : state) {
        SDL_FillRect(buffer, nullptr, 0x00FF0080u);
        for (const Copy& c : copies) {
            SDL_Rect from{0, 0, c.w, c.h};
            SDL_Rect to{c.x, c.y, c.w, c.h};
            SDL_BlitSurface(c.keyed ? keyed : opaque, &from, buffer, &to);
        }
        benchmark::DoNotOptimize(buffer->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["copies"] = static_cast<double>(copies.size());
    SDL_FreeSurface(keyed);
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(buffer);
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

// The typical level's ground under ever more rows of sky.
void BM_PlayFrameTall(benchmark::State& state) {
    PlayingGame game(TallLevel(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        game.Frame();
    }
}

BENCHMARK(BM_MemoryFloor)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFloor)->Arg(0)->Arg(1)->ArgName("stress")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameTall)->Arg(15)->Arg(255)->Arg(1023)->ArgName("rows")->Unit(benchmark::kMicrosecond);

// The game program the headless runs start: PLIMBO_BENCH_GAME when set (to time another
// build the same way), else the one built beside this benchmark.
std::string GameProgram() {
    const char* other = std::getenv("PLIMBO_BENCH_GAME");
    return other != nullptr && *other != '\0' ? other : PLIMBO_BINARY;
}

// Runs plimbo --headless for `frames` frames of the level in `rows` with a trace, walking
// right and starting a new game whenever the menu comes back. Frames a second, or nothing
// when the run failed.
std::optional<double> HeadlessFramesPerSecond(const std::vector<std::string>& rows, int frames) {
    BenchFolder folder(rows);
    const std::string keys = folder.Path() + "/keys.txt";
    std::ofstream(keys) << "0 Return+Right\n";
    const std::string program = GameProgram();
    std::vector<std::string> args = {program,     "--headless", "--game-dir", folder.Path(),
                                     "--input",   keys,         "--frames",   std::to_string(frames),
                                     "--trace",   folder.Path() + "/trace.jsonl"};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return frames / std::chrono::duration<double>(end - start).count();
}

void PrintRatio(const bench::RatioReporter& r, const std::string& frame, const std::string& floor,
                const char* floorName, double goal) {
    const auto ratio = r.Ratio(frame, floor);
    if (ratio) {
        std::printf("%s: %.1f us a frame = %.2f x %s (%.1f us); goal <= %.2f x\n", frame.c_str(),
                    *r.Seconds(frame) * 1e6, *ratio, floorName, *r.Seconds(floor) * 1e6, goal);
    }
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plimbo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    using plimbo::PrintRatio;
    PrintRatio(reporter, "BM_PlayFrameTypical", "BM_MemoryFloor/stress:0", "the memory floor",
               plimbo::kTypicalGoalOverMemoryFloor);
    PrintRatio(reporter, "BM_PlayFrameStress", "BM_SdlFloor/stress:1", "the SDL floor",
               plimbo::kStressGoalOverSdlFloor);
    if (const auto t = reporter.Ratio("BM_PlayFrameTall/rows:1023", "BM_PlayFrameTall/rows:15")) {
        std::printf("BM_PlayFrameTall: 1023 rows cost %.2f x 15 rows; goal: the same\n", *t);
    }
    if (std::getenv("PLIMBO_BENCH_NO_HEADLESS") != nullptr) {
        return 0;
    }
    bool failed = false;
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int frames;
        double goal;
    } runs[] = {
        {"200 x 15 level, 30 actors", plimbo::TypicalLevel(), plimbo::kHeadlessFrames,
         plimbo::kTypicalHeadlessGoal},
        {"510 x 15 level, 1000 actors", plimbo::CrowdCorridor(), plimbo::kCrowdHeadlessFrames,
         plimbo::kCrowdHeadlessGoal},
    };
    for (const auto& run : runs) {
        const auto fps = plimbo::HeadlessFramesPerSecond(run.rows, run.frames);
        if (!fps) {
            std::printf("plimbo --headless --trace, %s: the run failed\n", run.what);
            failed = true;
            continue;
        }
        std::printf("plimbo --headless --trace, %s: %.0f frames/s (goal >= %.0f)\n", run.what,
                    *fps, run.goal);
    }
    return failed ? 1 : 0;
}
