// The drawing path's cost: fill, opaque tiles, keyed sprites and a whole DrawFrame, beside a
// plain memcpy of the back buffer.
#include "game/sim/Drawing.h"
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "game/sim/render/Blit.h"
#include "game/text/ttf/TtfTextRasterizer.h"
#include "sheet/SheetLayout.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr std::size_t kBufferBytes = static_cast<std::size_t>(kViewWidth) * kViewHeight * 4;

// A sheet in which every third pixel is the key colour, the rest varied.
Surface BusySheet(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            s.At(x, y) = (x + y) % 3 == 0 ? kKeyColour : static_cast<std::uint32_t>(x * 977 + y);
        }
    }
    return s;
}

// Everything a frame needs and nothing it would wait for.
class BenchPlatform final : public Platform {
public:
    bool KeyDown(Key) override { return false; }
    int ClockSecond() override { return 0; }
    void Sleep(int) override {}
    void Yield() override {}
    void OpenDisplay() override {}
    void Present(const Surface& b) override { benchmark::DoNotOptimize(b.pixels.data()); }
    void HideWindow() override {}
    void CloseDisplay() override {}
    Surface LoadBitmap(const std::string& path) override {
        return path.ends_with(kCoinSheetFile) ? BusySheet(kCoinSheetWidth, kCoinSheetHeight)
                                              : BusySheet(kGameSheetWidth, kGameSheetHeight);
    }
    TextRasterizer& Text() override { return text_; }
    void PlayEffectFile(const std::string&, std::int32_t) override {}
    void SendMusicCommand(const std::string&) override {}
    void ShowFailureBox(const std::string&, const std::string&) override {}
    std::string GameFolder() override { return "/bench"; }

private:
    TtfTextRasterizer text_;
};

void BM_BackBufferMemcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kBufferBytes, 1);
    std::vector<std::uint8_t> to(kBufferBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBufferBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferBytes));
}
BENCHMARK(BM_BackBufferMemcpy);

void BM_Fill(benchmark::State& state) {
    Surface buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        FillRect(buffer, Rect32{0, 0, kViewWidth, kViewHeight}, 0x0000FFFF);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill);

// One screen of cells: 21 columns by 15 rows, opaque or keyed.
void BM_ScreenOfTiles(benchmark::State& state) {
    const bool keyed = state.range(0) != 0;
    Surface buffer(kViewWidth, kViewHeight);
    const Surface sheet = BusySheet(kGameSheetWidth, kGameSheetHeight);
    for (auto _ : state) {
        for (int row = 0; row < 15; ++row) {
            for (int col = 0; col < 21; ++col) {
                const int sx = (col % kSheetColumns) * kGameCellPx;
                const int sy = (row % kSheetRows) * kGameCellPx;
                CopyRect(buffer, col * kGameCellPx - 7, row * kGameCellPx, sheet,
                         Rect32{sx, sy, sx + kGameCellPx, sy + kGameCellPx}, keyed);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenOfTiles)->Arg(0)->Arg(1)->ArgName("keyed");

// A whole picture of a 200 x 15 level: ground, scattered blocks and coins, 30 actors.
void BM_DrawFrame(benchmark::State& state) {
    BenchPlatform platform;
    Game g(platform);
    InitScreen(g);
    World& w = g.world;
    Grid grid(199, 14);
    for (int c = 0; c <= 199; ++c) {
        for (int r = 0; r <= 14; ++r) {
            std::uint8_t code = 'A';
            if (r >= 13) {
                code = 'C';
            } else if (r == 9 && c % 7 < 3) {
                code = c % 2 == 0 ? 'J' : 'Q';
            } else if (r == 8 && c % 5 == 0) {
                code = 'I';
            }
            grid.SetCell(c, r, code);
        }
    }
    w.Cells = grid;
    for (int i = 0; i < 30; ++i) {
        ActorRec& a = w.Actors[static_cast<std::size_t>(i)];
        a.Alive = kTrue;
        a.Kind = static_cast<std::int16_t>(i % 10);
        a.State = i % 2;
        a.X = 200 + i * 64;
        a.Y = 12 * 32;
    }
    w.PlayerX = 1600;
    w.PlayerY = 12 * 32;
    w.Lives = 5;
    w.MaxHealth = 3;
    w.Health = 2;
    w.Coins = 42;
    w.Fps = 60;
    g.screen.display.WindowFont = FontSpec{kMenuFontName, kPlayFontPoints};
    g.screen.display.SetFont(g.screen.display.WindowFont);
    for (auto _ : state) {
        DrawFrame(g);
    }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace plimbo

BENCHMARK_MAIN();
