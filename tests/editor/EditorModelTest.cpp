// The editor's model on its own: start-up, the resize commands and their scroll maxima, the
// limits, the pointer test, saving and opening (with what survives a failure), and the player's
// own folder beside a game folder that cannot be written.
#include "editor/core/EditorModel.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/level/Unprivileged.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace plimbo::test {
namespace {

std::string Row(const EditorModel& m, int r) {
    std::string s;
    for (int c = 0; c < m.Cells().Columns(); ++c) {
        s += m.Cells().CellText(c, r);
    }
    return s;
}

std::string Column(const EditorModel& m, int c) {
    std::string s;
    for (int r = 0; r < m.Cells().Rows(); ++r) {
        s += m.Cells().CellText(c, r);
    }
    return s;
}

void PaintCode(EditorModel& m, int paletteIndex, int col, int row) {
    m.ChoosePalette(paletteIndex);
    m.Paint(Int16(col), Int16(row));
}

TEST(EditorModel, StartsWithTheNewEmptyGrid) {
    const EditorModel m("");
    EXPECT_EQ(m.GridSize(0), 21);
    EXPECT_EQ(m.GridSize(1), 15);
    for (int r = 0; r <= 15; ++r) {
        EXPECT_EQ(Row(m, r), std::string(22, 'A'));
    }
    EXPECT_TRUE(m.Dirty());
    EXPECT_FALSE(m.HasUnsavedChanges());
    EXPECT_TRUE(m.ClosingWouldLoseWork());
    EXPECT_FALSE(m.Ready());
    EXPECT_EQ(m.HScroll(), (ScrollBarState{0, 0}));
    EXPECT_EQ(m.VScroll(), (ScrollBarState{0, 0}));
    EXPECT_EQ(m.CurrentCode(), Grid::kEmpty);
    EXPECT_TRUE(m.CanRemoveColumn());
}

TEST(EditorModel, SavingTheStartUpGridWritesTheWholeFile) {
    TempDir dir;
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.SaveLevel("Level1").ok);
    std::string expected = "21,15\r\n";
    for (int r = 0; r < 16; ++r) {
        expected += std::string(22, 'A') + "\r\n";
    }
    ASSERT_EQ(expected.size(), 391u);
    EXPECT_EQ(ReadBytes(dir.File("Level1.dat")), expected);
    EXPECT_FALSE(m.Dirty());
    EXPECT_FALSE(m.ClosingWouldLoseWork());
    EXPECT_EQ(m.LevelName(), "Level1");
}

TEST(EditorModel, WidthPlusAddsAnEmptyColumnAndKeepsTheRest) {
    EditorModel m("");
    PaintCode(m, kPaletteB, 21, 3);
    ASSERT_TRUE(m.AddColumn());
    EXPECT_EQ(m.GridSize(0), 22);
    EXPECT_EQ(m.Cells().Columns(), 23);
    EXPECT_EQ(Column(m, 22), std::string(16, 'A'));
    EXPECT_EQ(m.Cells().CellText(21, 3), "B");
    EXPECT_EQ(m.HScroll().maximum, 5);
    EXPECT_EQ(m.VScroll().maximum, 0);
    EXPECT_TRUE(m.HasUnsavedChanges());
    EXPECT_TRUE(m.Dirty()) << "resizing leaves Dirty alone";
}

TEST(EditorModel, WidthMinusDisablesItsButtonOnlyAtEighteenColumns) {
    EditorModel m("");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m.RemoveColumn());
        EXPECT_TRUE(m.CanRemoveColumn());
    }
    ASSERT_TRUE(m.RemoveColumn());
    EXPECT_EQ(m.GridSize(0), 17);
    EXPECT_EQ(m.HScroll().maximum, 0);
    EXPECT_FALSE(m.CanRemoveColumn());

    ASSERT_TRUE(m.AddRow());
    EXPECT_TRUE(m.CanRemoveColumn()) << "a height command enables width -";
    ASSERT_TRUE(m.RemoveColumn());
    EXPECT_EQ(m.GridSize(0), 16);
    EXPECT_EQ(m.HScroll().maximum, -1);
    EXPECT_EQ(m.HScroll().Reach(), 0);
    EXPECT_TRUE(m.CanRemoveColumn());
}

TEST(EditorModel, HeightMinusThenPlusBringsBackAnEmptyRow) {
    EditorModel m("");
    for (int c = 0; c < 22; ++c) {
        PaintCode(m, kPaletteB, c, 15);
    }
    PaintCode(m, kPaletteB, 4, 14);
    ASSERT_TRUE(m.RemoveRow());
    EXPECT_EQ(m.GridSize(1), 14);
    EXPECT_EQ(m.VScroll().maximum, 0);
    ASSERT_TRUE(m.AddRow());
    EXPECT_EQ(m.GridSize(1), 15);
    EXPECT_EQ(m.VScroll().maximum, 1);
    EXPECT_EQ(Row(m, 15), std::string(22, 'A'));
    EXPECT_EQ(m.Cells().CellText(4, 14), "B");
}

TEST(EditorModel, NyKeepsTheSizeAndSetsOnlyTheHorizontalMaximum) {
    TempDir dir;
    WriteBytes(dir.File("big.dat"), UniformLevel(30, 20, 'C'));
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.LoadLevel("big").ok);
    ASSERT_TRUE(m.SaveLevel("big").ok);
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Vertical, 3));
    const ScrollBarState vBefore = m.VScroll();

    m.NewLevel();
    EXPECT_EQ(m.GridSize(0), 29);
    EXPECT_EQ(m.GridSize(1), 19);
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(Row(m, r), std::string(30, 'A'));
    }
    EXPECT_EQ(m.HScroll().maximum, 12);
    EXPECT_EQ(m.VScroll(), vBefore);
    EXPECT_EQ(m.ScrollY(), -48);
    EXPECT_TRUE(m.Dirty());
    EXPECT_EQ(m.LevelName(), "");
}

TEST(EditorModel, OpeningSetsTheMaximaOneRowFurtherThanTheHeightCommands) {
    TempDir dir;
    WriteBytes(dir.File("L.dat"), UniformLevel(22, 16, 'A'));
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.LoadLevel("L").ok);
    EXPECT_EQ(m.HScroll(), (ScrollBarState{0, 4}));
    EXPECT_EQ(m.VScroll(), (ScrollBarState{0, 2}));
    ASSERT_TRUE(m.AddRow());
    ASSERT_TRUE(m.RemoveRow());
    EXPECT_EQ(m.VScroll().maximum, 1);
}

TEST(EditorModel, OpeningResetsTheViewAndKeepsDirtyCodeAndButton) {
    TempDir dir;
    WriteBytes(dir.File("wide.dat"), UniformLevel(60, 40, 'B'));
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.LoadLevel("wide").ok);
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Horizontal, 20));
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Vertical, 9));
    EXPECT_EQ(m.ScrollX(), -320);
    EXPECT_EQ(m.ScrollY(), -144);
    m.ChoosePalette(kPaletteB);
    for (int i = 0; i < 4; ++i) {
        m.RemoveColumn();
    }
    PaintCode(m, 25, 0, 0);

    WriteBytes(dir.File("small.dat"), UniformLevel(5, 3, 'C'));
    ASSERT_TRUE(m.LoadLevel("small").ok);
    EXPECT_EQ(m.ScrollX(), 0);
    EXPECT_EQ(m.ScrollY(), 0);
    EXPECT_EQ(m.HScroll(), (ScrollBarState{0, -13}));
    EXPECT_EQ(m.VScroll(), (ScrollBarState{0, -11}));
    EXPECT_TRUE(m.Dirty());
    EXPECT_EQ(m.CurrentCode(), 'Z');
    EXPECT_FALSE(m.HasUnsavedChanges());
    EXPECT_EQ(m.LevelName(), "small");
}

TEST(EditorModel, AShrinkingMaximumPullsTheScrollValueBack) {
    EditorModel m("");
    ASSERT_TRUE(m.AddColumn()); // maximum 5
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Horizontal, 5));
    EXPECT_FALSE(m.SetScrollValue(ScrollAxis::Horizontal, 9)) << "held at the maximum";
    EXPECT_EQ(m.ScrollX(), -80);
    ASSERT_TRUE(m.RemoveColumn()); // maximum 4
    EXPECT_EQ(m.HScroll(), (ScrollBarState{4, 4}));
    EXPECT_EQ(m.ScrollX(), -64);
    EXPECT_FALSE(m.SetScrollValue(ScrollAxis::Vertical, -1));
}

TEST(EditorModel, ResizingStopsAtOneAndAt2048ColumnsOrRows) {
    TempDir dir;
    WriteBytes(dir.File("max.dat"), "2047,2047\r\n");
    WriteBytes(dir.File("one.dat"), "0,0\r\nB\r\n");
    EditorModel m(FolderText(dir));

    ASSERT_TRUE(m.LoadLevel("max").ok);
    EXPECT_FALSE(m.CanAddColumn());
    EXPECT_FALSE(m.CanAddRow());
    EXPECT_FALSE(m.AddColumn());
    EXPECT_FALSE(m.AddRow());
    EXPECT_EQ(m.GridSize(0), 2047);
    EXPECT_EQ(m.GridSize(1), 2047);
    EXPECT_FALSE(m.HasUnsavedChanges());
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Horizontal, 5000));
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Vertical, 5000));
    EXPECT_EQ(m.HScroll().value, 2030);
    EXPECT_EQ(m.ScrollX(), -16 * 2030);
    EXPECT_EQ(m.ScrollY(), -16 * 2034);
    ASSERT_TRUE(m.RemoveColumn());
    EXPECT_TRUE(m.CanAddColumn());

    ASSERT_TRUE(m.LoadLevel("one").ok);
    EXPECT_FALSE(m.RemoveColumn());
    EXPECT_FALSE(m.RemoveRow());
    EXPECT_EQ(m.Cells().CellText(0, 0), "B");
    EXPECT_FALSE(m.HasUnsavedChanges());
    EXPECT_TRUE(m.AddColumn());
}

TEST(EditorModel, ShortRowsAreSavedAsEmptyCellsAndLowerCaseIsKept) {
    TempDir dir;
    WriteBytes(dir.File("short.dat"), "3,2\r\nBa\r\n\r\nCCCC\r\n");
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.LoadLevel("short").ok);
    EXPECT_EQ(m.Cells().CellText(1, 0), "a");
    EXPECT_EQ(m.Cells().CellText(2, 0), "");
    ASSERT_TRUE(m.SaveLevel("again").ok);
    EXPECT_EQ(ReadBytes(dir.File("again.dat")), "3,2\r\nBaAA\r\nAAAA\r\nCCCC\r\n");
}

TEST(EditorModel, PaintingMarksChangesOnlyWhenACellChanges) {
    TempDir dir;
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.SaveLevel("L").ok);
    m.ChoosePalette(0); // "A" over "A"
    EXPECT_FALSE(m.Paint(Int16(3), Int16(3)));
    EXPECT_FALSE(m.ClosingWouldLoseWork());
    m.ChoosePalette(kPaletteB);
    EXPECT_TRUE(m.Paint(Int16(3), Int16(3)));
    EXPECT_TRUE(m.HasUnsavedChanges());
    EXPECT_TRUE(m.ClosingWouldLoseWork());
    EXPECT_FALSE(m.Dirty()) << "painting leaves Dirty alone";
}

TEST(EditorModel, PaintingBeforeAnyChoiceOrWithTheSameCodeLeavesNoStep) {
    EditorModel m("");
    EXPECT_FALSE(m.Paint(Int16(0), Int16(0))) << "no tile chosen yet";
    EXPECT_EQ(m.Cells().CellText(0, 0), "A");
    m.ChoosePalette(0);
    m.BeginStroke();
    EXPECT_FALSE(m.Paint(Int16(1), Int16(0))) << "the same code";
    m.EndStroke();
    EXPECT_FALSE(m.Document().CanUndo());
    EXPECT_FALSE(m.HasUnsavedChanges());
}

TEST(EditorModel, PaletteIndexesGiveLettersThenDigits) {
    EditorModel m("");
    const std::pair<int, char> cases[] = {{0, 'A'},  {1, 'B'},  {24, 'Y'}, {25, 'Z'},
                                          {26, '0'}, {29, '3'}, {30, '4'}};
    for (const auto& [index, code] : cases) {
        m.ChoosePalette(index);
        EXPECT_EQ(m.CurrentCode(), code) << "index " << index;
    }
    m.ChoosePalette(31);
    m.ChoosePalette(-1);
    EXPECT_EQ(m.CurrentCode(), '4') << "no index past the palette";
}

TEST(EditorModel, ThePointerTestFindsTheGridCellOrNothing) {
    TempDir dir;
    WriteBytes(dir.File("L.dat"), UniformLevel(40, 30, 'A'));
    EditorModel m(FolderText(dir));
    ASSERT_TRUE(m.LoadLevel("L").ok); // W 39, H 29
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Horizontal, 10));
    ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Vertical, 7));
    struct Case {
        double x, y;
        bool hit;
        int viewCol, viewRow, col, row;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0.0, 0.0, true, 0, 0, 10, 7},
        {15.99, 31.5, true, 0, 1, 10, 8},
        {16.0, 16.0, true, 1, 1, 11, 8},
        {300.5, 236.0, true, 18, 14, 28, 21},
        {29 * 16 + 15.9, 22 * 16 + 15.9, true, 29, 22, 39, 29}, // the last cell
        {30 * 16.0, 0.0, false, 0, 0, 0, 0},                    // right of the grid
        {0.0, 23 * 16.0, false, 0, 0, 0, 0},                    // below the grid
        {-0.01, 5.0, false, 0, 0, 0, 0},
        {5.0, -3.0, false, 0, 0, 0, 0},
        {1e12, 1e12, false, 0, 0, 0, 0},
        {nan, 5.0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto at = m.PointerTest(c.x, c.y);
        ASSERT_EQ(at.has_value(), c.hit) << c.x << ", " << c.y;
        if (c.hit) {
            EXPECT_EQ(at->viewCol, c.viewCol);
            EXPECT_EQ(at->viewRow, c.viewRow);
            EXPECT_EQ(at->col, c.col);
            EXPECT_EQ(at->row, c.row);
        }
    }
}

// What a failed open must leave alone.
struct Snapshot {
    Grid grid;
    ScrollBarState h, v;
    Int16 scrollX, scrollY;
    bool dirty;
    bool changed;
    std::string name;
    bool canRemoveColumn;

    explicit Snapshot(const EditorModel& m)
        : grid(m.Cells()), h(m.HScroll()), v(m.VScroll()), scrollX(m.ScrollX()),
          scrollY(m.ScrollY()), dirty(m.Dirty()), changed(m.HasUnsavedChanges()),
          name(m.LevelName()), canRemoveColumn(m.CanRemoveColumn()) {}
    bool operator==(const Snapshot&) const = default;
};

TEST(EditorModel, AFailedOpenChangesNothing) {
    TempDir dir;
    WriteBytes(dir.File("start.dat"), UniformLevel(40, 30, 'C'));
    struct Case {
        const char* file;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "", "File not found"},
        {"long", "2,1\r\nBBB\r\nBBBB\r\n", "Subscript out of range"},
        {"extra", "1,0\r\nBB\r\nCC\r\n", "Subscript out of range"},
        {"negative", "-1,4\r\n", "Subscript out of range"},
        {"huge", "40000,1\r\n", "Overflow"},
        {"toolarge", "2048,0\r\n", "Level too large"},
        {"header", "3\r\n", "Input past end of file"},
    };
    for (const Case& c : cases) {
        EditorModel m(FolderText(dir));
        ASSERT_TRUE(m.LoadLevel("start").ok);
        ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Horizontal, 6));
        ASSERT_TRUE(m.SetScrollValue(ScrollAxis::Vertical, 4));
        PaintCode(m, kPaletteB, 2, 2);
        const Snapshot before(m);
        const std::string name = c.file ? c.file : "missing";
        if (c.file) {
            WriteBytes(dir.File(name + ".dat"), c.bytes);
        }
        const FileOutcome outcome = m.LoadLevel(name);
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_EQ(outcome.errorText, c.error) << name;
        EXPECT_TRUE(Snapshot(m) == before) << name;
    }
}

TEST(EditorModel, OpeningAFifoOrADeviceFailsAtOnce) {
    // Before, the window froze: open blocked on the FIFO and /dev/zero was read for ever.
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.dat"));
    for (const char* name : {"fifo", "zero"}) {
        EditorModel m(FolderText(dir));
        const FileOutcome outcome = m.LoadLevel(name);
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_EQ(outcome.errorText, "Path/File access error") << name;
    }
}

TEST(EditorModel, AFailedSaveKeepsTheOldFileAndTheMarks) {
    TempDir dir;
    const std::string old = UniformLevel(3, 2, 'Q');
    WriteBytes(dir.File("L.dat"), old);
    // Half the bytes go out, then the disk is full.
    std::size_t written = 0;
    auto fullDisk = [&written](int fd, const char* data, std::size_t size) -> long {
        if (written > 0) {
            errno = ENOSPC;
            return -1;
        }
        written = size / 2;
        return PosixWrite(fd, data, written);
    };
    EditorModel m(FolderText(dir), fullDisk);
    PaintCode(m, kPaletteB, 0, 0);
    const FileOutcome outcome = m.SaveLevel("L");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorText, "Path/File access error");
    EXPECT_EQ(ReadBytes(dir.File("L.dat")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    EXPECT_TRUE(m.Dirty());
    EXPECT_TRUE(m.HasUnsavedChanges());
    EXPECT_EQ(m.LevelName(), "");
}

TEST(EditorModel, NamesAreUsedAsTypedBesideTheFolderText) {
    TempDir dir;
    EditorModel m(FolderText(dir));
    EXPECT_EQ(m.LevelPath(""), FolderText(dir) + ".dat");
    EXPECT_EQ(m.LevelPath(" Level 2 "), FolderText(dir) + " Level 2 .dat");
    ASSERT_TRUE(m.SaveLevel("").ok);
    EXPECT_TRUE(std::filesystem::exists(dir.File(".dat")));
    EXPECT_FALSE(m.SaveLevel("no/such/folder").ok);
}

TEST(EditorModel, AskingWhetherASaveWouldReplaceAFileMakesNoFolder) {
    // A read-only game folder, as installed: saves go to the player's folder, not made yet.
    TempDir game;
    TempDir data;
    ::chmod(game.Path().c_str(), 0555);
    ::chmod(data.Path().c_str(), 0777);
    const std::string own = data.File("plimbo/");
    // Each check is one bit of the child's status, so a failure says which.
    const int wrong = RunUnprivileged([&] {
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        EditorModel m(FolderText(game));
        int bits = 0;
        bits |= m.Document().WouldReplaceOther("Mine") ? 1 : 0;
        bits |= std::filesystem::exists(own) ? 2 : 0;
        bits |= m.SaveLevel("Mine").ok ? 0 : 4;
        bits |= std::filesystem::exists(own + "Mine.dat") ? 0 : 8;
        bits |= EditorModel(FolderText(game)).Document().WouldReplaceOther("Mine") ? 0 : 16;
        return bits;
    });
    ::chmod(game.Path().c_str(), 0755);
    EXPECT_EQ(wrong, 0) << "1: nothing to replace yet, 2: the question made the folder, 4: the "
                           "save failed, 8: the save is not in the player's folder, 16: the "
                           "saved file is not seen";
    EXPECT_FALSE(std::filesystem::exists(game.File("Mine.dat")));
}

} // namespace
} // namespace plimbo::test
