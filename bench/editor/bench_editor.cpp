// Opening and saving the largest level through the editor's model (the goal: under 200 ms
// each), DrawAll on a 22 x 16 and a 2048 x 2048 grid (the goal: the same cost), undo and redo
// of a stroke across a whole row of the largest grid (the goal: no copy of the grid, so far
// below a millisecond), DrawAll on the largest grid at every zoom, painting with the overview
// strip's picture kept up to date, what the history holds after 500
// such strokes, and that strokes over the whole grid stay within the history's 64 MiB budget.
#include "bench/MixedGrid.h"
#include "editor/core/EditorModel.h"
#include "editor/core/LevelView.h"
#include "editor/core/Overview.h"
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

// The largest level as "Big" and the start-up size as "Small", written once.
void WriteBigLevel() {
    static const bool written = [] {
        WriteLevel(Folder().File("Big.dat"), bench::MixedGrid(kMaxGridIndex, kMaxGridIndex));
        WriteLevel(Folder().File("Small.dat"),
                   bench::MixedGrid(EditorModel::kStartLastCol, EditorModel::kStartLastRow));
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

// DrawAll on the largest grid at each cell size (8, 16, 32 pixels), in the first view and in a
// window grown to 1200 x 800 pixels of view: the cost follows the cells in sight, not the level.
void BM_DrawAllZoomed(benchmark::State& state) {
    WriteBigLevel();
    EditorModel model(FolderText());
    if (!model.LoadLevel("Big").ok) {
        state.SkipWithError("open failed");
    }
    model.SetReady();
    LevelView view(model, PixelSurface(80, 160, Rgb(200, 100, 50)));
    const bool grown = state.range(1) == 1;
    const int cellPx = static_cast<int>(state.range(0));
    view.SetGeometry(grown ? 1200 : LevelView::kWidth, grown ? 800 : LevelView::kHeight, cellPx);
    model.SetScrollValue(ScrollAxis::Horizontal, 1000);
    model.SetScrollValue(ScrollAxis::Vertical, 1000);
    for (auto _ : state) {
        view.DrawAll();
        benchmark::DoNotOptimize(view.Pixels().Data());
    }
    state.counters["cells"] =
        view.Mapping().VisibleCells().Width() * view.Mapping().VisibleCells().Height();
    state.SetLabel(std::string("2048 x 2048 at ") + std::to_string(cellPx) + " px" +
                   (grown ? ", 1200 x 800 view" : ""));
}
BENCHMARK(BM_DrawAllZoomed)->ArgsProduct({{8, 16, 32}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Painting on the largest level with the overview strip shown: each frame paints a drag's
// worth of cells (8, inside one stroke) and brings the strip's picture up to date, either
// drawing the whole level again (0) or only the cells the document says were written (1).
void BM_PaintWithOverview(benchmark::State& state) {
    WriteBigLevel();
    EditorModel model(FolderText());
    if (!model.LoadLevel("Big").ok) {
        state.SkipWithError("open failed");
    }
    model.SetReady();
    const LevelView view(model, PixelSurface(80, 160, Rgb(200, 100, 50)));
    const bool cellsOnly = state.range(0) == 1;
    OverviewPicture overview;
    overview.Draw(model.Cells(), view.Pictures(), model.TakeCellChanges());
    constexpr int kCellsAFrame = 8;
    int col = 0;
    std::uint8_t code = 'B';
    // A drag of a few thousand frames is one stroke; a fresh one now and then keeps the
    // stroke's record (6 bytes a cell) from growing through millions of frames.
    constexpr int kFramesAStroke = 4096;
    int frame = 0;
    model.BeginStroke();
    for (auto _ : state) {
        if (++frame == kFramesAStroke) {
            state.PauseTiming();
            model.EndStroke();
            model.BeginStroke();
            frame = 0;
            state.ResumeTiming();
        }
        for (int i = 0; i < kCellsAFrame; ++i) {
            model.PaintCode(col, 1000, code);
            col = (col + 1) % model.Cells().Columns();
            code = code == 'B' ? 'C' : 'B';
        }
        const CellChanges changes = model.TakeCellChanges();
        if (cellsOnly) {
            overview.Draw(model.Cells(), view.Pictures(), changes);
        } else {
            overview.DrawAll(model.Cells(), view.Pictures());
        }
        benchmark::DoNotOptimize(overview.Pixels().Data());
    }
    model.EndStroke();
    state.SetLabel(cellsOnly ? "2048 x 2048, the painted cells" : "2048 x 2048, the whole level");
}
BENCHMARK(BM_PaintWithOverview)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The largest level in a document as the editor opens it (after WriteBigLevel); an error on
// the benchmark when it does not open.
class BigDocument : public LevelDocument {
public:
    explicit BigDocument(benchmark::State& state)
        : LevelDocument(FolderText(), PosixWrite, Int16(0), Int16(0)) {
        if (!Load("Big").ok) {
            state.SkipWithError("open failed");
        }
    }
};

// One stroke across the whole of `count` rows from `first`, painting `code`.
void PaintRows(LevelDocument& doc, int first, int count, std::uint8_t code) {
    doc.BeginStroke();
    for (int r = first; r < first + count; ++r) {
        for (int c = 0; c < doc.Cells().Columns(); ++c) {
            doc.PaintCell(c, r, code);
        }
    }
    doc.EndStroke();
}

// What the history holds: its steps and its size.
void CountHistory(benchmark::State& state, const LevelDocument& doc) {
    state.counters["steps"] = doc.HistorySteps();
    state.counters["history_MiB"] = static_cast<double>(doc.HistoryBytes()) / (1024.0 * 1024.0);
}

void BM_UndoRedoFullRowStroke(benchmark::State& state) {
    WriteBigLevel();
    BigDocument doc(state);
    PaintRows(doc, 1000, 1, 'Q');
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
        BigDocument doc(state);
        for (int i = 0; i < LevelDocument::kHistorySteps; ++i) {
            PaintRows(doc, i % doc.Cells().Rows(), 1, i % 2 == 0 ? 'Q' : 'B');
        }
        CountHistory(state, doc);
    }
}
BENCHMARK(BM_HistoryOf500FullRowStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Strokes over the whole largest grid, 24 MiB of changes each: the history's byte budget
// drops the oldest, so it never holds much more than 64 MiB.
void BM_HistoryOfWholeGridStrokes(benchmark::State& state) {
    WriteBigLevel();
    for (auto _ : state) {
        BigDocument doc(state);
        for (int i = 0; i < 6; ++i) {
            PaintRows(doc, 0, doc.Cells().Rows(), i % 2 == 0 ? 'V' : 'W');
        }
        CountHistory(state, doc);
    }
}
BENCHMARK(BM_HistoryOfWholeGridStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
