// The overview's picture kept up to date from the cells the document says were written.
#include "base/AtomicFile.h"
#include "editor/core/LevelDocument.h"
#include "editor/core/Overview.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace plimbo::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

bool SamePixels(const PixelSurface& a, const PixelSurface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
}

TEST(CellChanges, TheDocumentListsPaintedCellsAndCallsEveryOtherChangeWhole) {
    const TempDir dir;
    LevelDocument doc(FolderText(dir), PosixWrite, Int16(21), Int16(15));
    EXPECT_TRUE(doc.TakeChanges().whole) << "a new document is drawn whole first";
    EXPECT_FALSE(doc.TakeChanges().whole);

    doc.BeginStroke();
    doc.PaintCell(3, 4, 'B');
    doc.PaintCell(3, 4, 'B'); // no change: not listed
    doc.PaintCell(20, 15, 'C');
    doc.EndStroke();
    CellChanges painted = doc.TakeChanges();
    EXPECT_FALSE(painted.whole);
    EXPECT_EQ(painted.cells, (Cells{{3, 4}, {20, 15}}));
    EXPECT_TRUE(doc.TakeChanges().cells.empty()) << "taking empties the list";

    doc.Undo();
    EXPECT_TRUE(doc.TakeChanges().whole);
    doc.Redo();
    EXPECT_TRUE(doc.TakeChanges().whole);
    ASSERT_TRUE(doc.Resize(ResizeKind::AddColumn));
    EXPECT_TRUE(doc.TakeChanges().whole);
    ASSERT_TRUE(doc.Reshape(40, 40, GrowSide::End, GrowSide::Start));
    EXPECT_TRUE(doc.TakeChanges().whole);
    doc.MakeNew();
    EXPECT_TRUE(doc.TakeChanges().whole);
}

TEST(CellChanges, TooManyCellsBecomeOneWholeChange) {
    CellChanges changes;
    for (std::size_t i = 0; i <= CellChanges::kMostCells; ++i) {
        changes.Cell(static_cast<int>(i % 2048), static_cast<int>(i / 2048));
    }
    EXPECT_TRUE(changes.whole);
    EXPECT_TRUE(changes.cells.empty());
    CellChanges later;
    later.Cell(1, 1);
    later.Add(changes);
    EXPECT_TRUE(later.whole);
}

TEST(OverviewPicture, CellByCellItMatchesTheWholeLevelDrawnAgain) {
    const TempDir dir;
    const CellPictureBook book(PatternSheet());
    LevelDocument doc(FolderText(dir), PosixWrite, Int16(29), Int16(19));
    OverviewPicture kept;
    kept.Draw(doc.Cells(), book, doc.TakeChanges());
    const PixelSurface before = kept.Pixels();
    ASSERT_EQ(before.Width(), 30);
    ASSERT_EQ(before.Height(), 20);

    doc.BeginStroke();
    for (int c = 0; c < 30; c += 3) {
        doc.PaintCell(c, c % 20, static_cast<std::uint8_t>('B' + c % 7));
    }
    doc.EndStroke();
    kept.Draw(doc.Cells(), book, doc.TakeChanges());
    OverviewPicture fresh;
    fresh.DrawAll(doc.Cells(), book);
    EXPECT_TRUE(SamePixels(kept.Pixels(), fresh.Pixels()));
    EXPECT_FALSE(SamePixels(kept.Pixels(), before)) << "the painted cells show";

    // Cells listed before the grid got narrower are skipped, not drawn outside it.
    doc.PaintCell(29, 0, 'C');
    CellChanges stale = doc.TakeChanges();
    ASSERT_TRUE(doc.Resize(ResizeKind::RemoveColumn));
    doc.TakeChanges();
    kept.Draw(doc.Cells(), book, stale);
    fresh.DrawAll(doc.Cells(), book);
    EXPECT_TRUE(SamePixels(kept.Pixels(), fresh.Pixels())) << "a new size draws it whole";
    EXPECT_EQ(kept.Pixels().Width(), 29);
}

} // namespace
} // namespace plimbo::test
