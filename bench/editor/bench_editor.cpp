// Opening and saving the largest level through the editor's model (the goal: under 200 ms
// each), DrawAll on a 22 x 16 and a 2048 x 2048 grid (the goal: the same cost), undo and redo
// of a stroke across a whole row of the largest grid (the goal: no copy of the grid, so far
// below a millisecond), what the history holds after 500 such strokes, and that strokes over
// the whole grid stay within the history's 64 MiB budget.
#include "editor/EditorModel.h"
#include "editor/LevelView.h"
#include "level/LevelFile.h"
#include "tests/level/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace plimbo;

const test::TempDir& Folder() {
    static const test::TempDir dir;
    return dir;
}

std::string FolderText() {
    return Folder().Path().string() + "/";
}

// Mixed codes (fills, copies, ANDs and cells drawn as nothing), the same pattern at any size.
Grid MixedGrid(int lastCol, int lastRow) {
    Grid g(lastCol, lastRow);
    const char codes[] = "ABCIQZ0123";
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            g.SetCell(c, r, static_cast<std::uint8_t>(codes[(c * 7 + r * 3) % 10]));
        }
    }
    return g;
}

// The largest level as "Big" and the start-up size as "Small", written once.
void WriteBigLevel() {
    static const bool written = [] {
        WriteLevel(Folder().File("Big.dat"), MixedGrid(kMaxGridIndex, kMaxGridIndex));
        WriteLevel(Folder().File("Small.dat"),
                   MixedGrid(EditorModel::kStartLastCol, EditorModel::kStartLastRow));
        return true;
    }();
    (void)written;
}

void BM_OpenLargestLevel(benchmark::State& state) {
    WriteBigLevel();
    EditorModel model(FolderText());
    for (auto _ : state) {
        if (!model.LoadLevel("Big").ok || model.GridSize(0) != kMaxGridIndex) {
            state.SkipWithError("open failed");
        }
    }
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<std::int64_t>(std::filesystem::file_size(Folder().File("Big.dat"))));
}
BENCHMARK(BM_OpenLargestLevel)->Unit(benchmark::kMillisecond);

void BM_SaveLargestLevel(benchmark::State& state) {
    WriteBigLevel();
    EditorModel model(FolderText());
    model.LoadLevel("Big");
    for (auto _ : state) {
        if (!model.SaveLevel("Saved").ok) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_SaveLargestLevel)->Unit(benchmark::kMillisecond);

// DrawAll with the view scrolled to the middle of the grid; argument 0 is the start-up grid,
// 1 the largest.
void BM_DrawAll(benchmark::State& state) {
    WriteBigLevel();
    EditorModel model(FolderText());
    const bool largest = state.range(0) == 1;
    if (!model.LoadLevel(largest ? "Big" : "Small").ok) {
        state.SkipWithError("open failed");
    }
    if (largest) {
        model.SetScrollValue(ScrollAxis::Horizontal, 1000);
        model.SetScrollValue(ScrollAxis::Vertical, 1000);
    }
    model.SetReady();
    LevelView view(model, PixelSurface(80, 160, Rgb(200, 100, 50)));
    for (auto _ : state) {
        view.DrawAll();
        benchmark::DoNotOptimize(view.Pixels().Data());
    }
    state.SetLabel(largest ? "2048 x 2048" : "22 x 16");
}
BENCHMARK(BM_DrawAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One stroke across the whole of row `row`, painting `code`.
void FullRowStroke(LevelDocument& doc, int row, std::uint8_t code) {
    doc.BeginStroke();
    for (int c = 0; c < doc.Cells().Columns(); ++c) {
        doc.PaintCell(c, row, code);
    }
    doc.EndStroke();
}

void BM_UndoRedoFullRowStroke(benchmark::State& state) {
    WriteBigLevel();
    LevelDocument doc(FolderText(), PosixWrite, Int16(0), Int16(0));
    if (!doc.Load("Big").ok) {
        state.SkipWithError("open failed");
    }
    FullRowStroke(doc, 1000, 'Q');
    for (auto _ : state) {
        doc.Undo();
        doc.Redo();
    }
    state.SetLabel("one undo and one redo of 2048 cells");
}
BENCHMARK(BM_UndoRedoFullRowStroke)->Unit(benchmark::kMicrosecond);

void BM_HistoryOf500FullRowStrokes(benchmark::State& state) {
    WriteBigLevel();
    for (auto _ : state) {
        LevelDocument doc(FolderText(), PosixWrite, Int16(0), Int16(0));
        if (!doc.Load("Big").ok) {
            state.SkipWithError("open failed");
        }
        for (int i = 0; i < LevelDocument::kHistorySteps; ++i) {
            FullRowStroke(doc, i % doc.Cells().Rows(), i % 2 == 0 ? 'Q' : 'B');
        }
        state.counters["steps"] = doc.HistorySteps();
        state.counters["history_MiB"] = static_cast<double>(doc.HistoryBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_HistoryOf500FullRowStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Strokes over the whole largest grid, 24 MiB of changes each: the history's byte budget
// drops the oldest, so it never holds much more than 64 MiB.
void BM_HistoryOfWholeGridStrokes(benchmark::State& state) {
    WriteBigLevel();
    for (auto _ : state) {
        LevelDocument doc(FolderText(), PosixWrite, Int16(0), Int16(0));
        if (!doc.Load("Big").ok) {
            state.SkipWithError("open failed");
        }
        for (int i = 0; i < 6; ++i) {
            doc.BeginStroke();
            for (int r = 0; r < doc.Cells().Rows(); ++r) {
                for (int c = 0; c < doc.Cells().Columns(); ++c) {
                    doc.PaintCell(c, r, i % 2 == 0 ? 'V' : 'W');
                }
            }
            doc.EndStroke();
        }
        state.counters["steps"] = doc.HistorySteps();
        state.counters["history_MiB"] = static_cast<double>(doc.HistoryBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_HistoryOfWholeGridStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
