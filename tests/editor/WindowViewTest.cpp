// The window made larger and the view zoomed: the view takes the growth, zoom keeps the cell
// under the pointer, the overview moves the view, the keys and clicks that must not be lost,
// and what is remembered between runs.
#include "editor/core/Overview.h"
#include "editor/ui/MainWindow.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace plimbo::test {
namespace {

class WindowView : public ::testing::Test {
protected:
    WindowView() { Make(); }

    void Make() {
        window_ = std::make_unique<MainWindow>(FolderText(dir_), PatternSheet(), &dialogs_);
        window_->Start();
    }
    template <typename T = QWidget> T* Child(const char* name) {
        T* w = window_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Open(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_.File(name + ".dat"), bytes);
        Child<QLineEdit>("Text1")->setText(QString::fromStdString(name));
        QTest::mouseClick(Child<QPushButton>("Command2"), Qt::LeftButton);
        ASSERT_EQ(window_->Model().LevelName(), name);
    }
    void Grow(int dx, int dy) {
        window_->resize(468 + dx, 275 + dy);
        QApplication::processEvents();
    }
    void Click(QWidget* w, QPointF at) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    std::pair<int, int> CellUnder(QPointF at) const {
        const auto cell = window_->View().CellAt(at.x(), at.y());
        EXPECT_TRUE(cell.has_value());
        return cell.value_or(std::pair{-1, -1});
    }
    QScrollBar* Bar(const char* name) { return Child<QScrollBar>(name); }

    TempDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(WindowView, TheViewTakesTheWindowsGrowthAndTheRightColumnKeepsToTheEdge) {
    Open("L", UniformLevel(100, 60, 'C'));
    const int hMax = Bar("HScroll1")->maximum();
    const int vMax = Bar("VScroll1")->maximum();
    Grow(40, 32);
    EXPECT_EQ(Child("Picture1")->geometry(), QRect(8, 8, 305 + 40, 241 + 32));
    EXPECT_EQ(window_->ViewArea()->geometry(), QRect(2, 2, 301 + 40, 237 + 32));
    EXPECT_EQ(window_->View().Width(), 341);
    EXPECT_EQ(window_->View().Height(), 269);
    EXPECT_EQ(Bar("VScroll1")->geometry(), QRect(313 + 40, 8, 17, 241 + 32));
    EXPECT_EQ(Bar("HScroll1")->geometry(), QRect(8, 250 + 32, 305 + 40, 17));
    EXPECT_EQ(Child("Combo1")->geometry(), QRect(336 + 40, 8, 121, 21));
    EXPECT_EQ(Child("Command3")->geometry(), QRect(336 + 40, 240, 121, 25));
    EXPECT_EQ(Child("Line1")->geometry(), QRect(336 + 40, 232, 120, 2));
    // Three more whole columns (341 / 16) and two more rows (269 / 16) in sight: the bars
    // reach as many cells less far.
    EXPECT_EQ(Bar("HScroll1")->maximum(), hMax - 3);
    EXPECT_EQ(Bar("VScroll1")->maximum(), vMax - 2);
    for (const char* extra : {"Overview", "StatusLine", "PalettePanel"}) {
        EXPECT_FALSE(Child(extra)->isVisible()) << extra << " in a slightly larger window";
    }

    // Much larger: the palette panel beside the view, the overview and status line under it.
    Grow(300, 300);
    for (const char* extra : {"Overview", "StatusLine", "PalettePanel"}) {
        EXPECT_TRUE(Child(extra)->isVisible()) << extra;
    }
    EXPECT_EQ(Child("Combo1")->geometry(), QRect(336 + 300, 8, 121, 21));
    EXPECT_EQ(window_->ViewArea()->width(), window_->View().Width());

    // Back to the first size: exactly the first window again.
    Grow(0, 0);
    EXPECT_EQ(Child("Picture1")->geometry(), QRect(8, 8, 305, 241));
    EXPECT_EQ(window_->View().Width(), LevelView::kWidth);
    EXPECT_EQ(Bar("HScroll1")->maximum(), hMax);
}

TEST_F(WindowView, ZoomKeepsTheCellUnderThePointer) {
    Open("L", UniformLevel(200, 120, 'C'));
    Bar("HScroll1")->setValue(40);
    Bar("VScroll1")->setValue(30);
    const QPointF at(150.5, 100.5);
    const auto cell = CellUnder(at);
    for (const int px : {32, 8, 16, 8, 32}) {
        window_->ZoomTo(px, at);
        EXPECT_EQ(window_->View().CellPx(), px);
        EXPECT_EQ(CellUnder(at), cell) << px;
    }
    // Ctrl+wheel towards the user makes the cells smaller, about the wheel's position.
    QWidget* area = window_->ViewArea();
    QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    EXPECT_EQ(window_->View().CellPx(), 16);
    EXPECT_EQ(CellUnder(at), cell);
    // Painting lands on the cell under the pointer at every zoom.
    window_->ZoomTo(32, at);
    Child<QComboBox>("Combo1")->setCurrentIndex(kPaletteB);
    Click(area, at);
    EXPECT_EQ(window_->Model().Cells().CellText(cell.first, cell.second), "B");
    // At 8 pixels the bars reach the level's end with the last column in sight.
    window_->ZoomTo(8, at);
    Bar("HScroll1")->setValue(Bar("HScroll1")->maximum());
    EXPECT_EQ(CellUnder({36 * 8 + 4.0, 0}).first, 199) << "the last whole column in view";
    EXPECT_FALSE(window_->View().CellAt(LevelView::kWidth - 1.0, 0)) << "beyond it the edge";
}

TEST_F(WindowView, ZoomKeysStepAndCtrlZeroGoesBack) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window_->View().CellPx(), 32);
    QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window_->View().CellPx(), 32) << "held at the largest";
    QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window_->View().CellPx(), 8);
    QTest::keyClick(window_.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window_->View().CellPx(), 16);
}

TEST_F(WindowView, AClickOnTheOverviewMovesTheView) {
    Open("L", UniformLevel(400, 15, 'C'));
    Grow(0, 200);
    auto* overview = Child("Overview");
    ASSERT_TRUE(overview->isVisible());
    Click(overview, {overview->width() * 0.75, overview->height() / 2.0});
    // Three quarters along the level lies column 300; the view's middle comes to it.
    const int middle = Bar("HScroll1")->value() + window_->View().WholeColumns() / 2;
    EXPECT_NEAR(middle, 300, 1);
    EXPECT_EQ(window_->Model().HScroll().value.Value(), Bar("HScroll1")->value());
    // M hides the strip and gives its room to the view.
    const int before = window_->View().Height();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->ViewArea()->setFocus();
    QTest::keyClick(window_->ViewArea(), Qt::Key_M);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_GT(window_->View().Height(), before);
}

TEST_F(WindowView, TheOverviewShowsACellPaintedInTheViewAndOnlyThatCellChanges) {
    Open("L", UniformLevel(20, 10, 'C'));
    Grow(0, 200);
    auto* overview = Child("Overview");
    ASSERT_TRUE(overview->isVisible());
    const QImage before = overview->grab().toImage();
    Child<QComboBox>("Combo1")->setCurrentIndex(kPaletteB);
    Click(window_->ViewArea(), {3 * 16 + 8.0, 2 * 16 + 8.0}); // cell (3, 2)
    ASSERT_EQ(window_->Model().Cells().CellText(3, 2), "B");
    const QImage after = overview->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    // The strip fits 20 x 10 cells into its height: cell (3, 2) is a square of its own.
    const OverviewFit fit = OverviewFit::Of(20, 10, overview->width(), overview->height());
    const auto pixelOf = [&](const QImage& image, double col, double row) {
        return image.pixel(static_cast<int>(fit.left + col * fit.cellPx),
                           static_cast<int>(fit.top + row * fit.cellPx));
    };
    EXPECT_NE(pixelOf(after, 3.5, 2.5), pixelOf(before, 3.5, 2.5)) << "the painted cell";
    EXPECT_EQ(pixelOf(after, 12.5, 7.5), pixelOf(before, 12.5, 7.5)) << "a cell left alone";
}

TEST_F(WindowView, TheStatusLineSaysSizeCellZoomAndTheVerdict) {
    Open("L", UniformLevel(150, 15, 'C'));
    Grow(0, 100);
    auto* status = Child<QLabel>("StatusLine");
    ASSERT_TRUE(status->isVisible());
    QWidget* area = window_->ViewArea();
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 20), area->mapToGlobal(QPointF(40, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    EXPECT_EQ(status->text(), "Level 150 x 15   Cell (2, 1)   Zoom 16 px");
    window_->SetVerdictText("Solvable");
    EXPECT_EQ(status->text(), "Level 150 x 15   Cell (2, 1)   Zoom 16 px   Solvable");
}

TEST_F(WindowView, PanelAndListAlwaysAgree) {
    Grow(200, 0);
    auto* panel = Child("PalettePanel");
    ASSERT_TRUE(panel->isVisible());
    auto* list = Child<QComboBox>("Combo1");
    constexpr int kPitch = 20;
    Click(panel, {kPitch * 1 + 5.0, kPitch * 6 + 5.0}); // row 6, column 1: entry 25, "Z"
    EXPECT_EQ(list->currentIndex(), kPaletteZ);
    EXPECT_EQ(window_->Model().CurrentCode(), 'Z');
    list->setCurrentIndex(kPaletteB);
    EXPECT_EQ(window_->Model().CurrentCode(), 'B');
}

TEST_F(WindowView, ArrowKeysScrollAfterAButtonClickAndEscLeavesTheNameBox) {
    Open("L", UniformLevel(60, 40, 'C'));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::mouseClick(Child<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window_->ViewArea());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Bar("HScroll1")->value(), 1);
    EXPECT_EQ(Bar("VScroll1")->value(), 1);
    QTest::mouseClick(Bar("HScroll1"), Qt::LeftButton, Qt::NoModifier, {30, 8}); // its track
    EXPECT_EQ(QApplication::focusWidget(), window_->ViewArea()) << "a bar leaves the keys";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(Bar("VScroll1")->value(), 1 + 13) << "a page of the view, not of the bar";

    // The palette, which has the keys at start-up, passes them on; it keeps its tile.
    auto* palette = Child<QComboBox>("Combo1");
    palette->setFocus();
    QTest::keyClick(palette, Qt::Key_Right);
    EXPECT_EQ(Bar("HScroll1")->value(), 2);
    EXPECT_EQ(palette->currentIndex(), -1);

    auto* name = Child<QLineEdit>("Text1");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Right);
    EXPECT_EQ(Bar("HScroll1")->value(), 2) << "the name box keeps its own keys";
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), window_->ViewArea());
}

TEST_F(WindowView, OneClickOnAapneWithTheCompletionListOpenOpens) {
    WriteBytes(dir_.File("Level2.dat"), UniformLevel(30, 20, 'B'));
    WriteBytes(dir_.File("Level3.dat"), UniformLevel(30, 20, 'C'));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* name = Child<QLineEdit>("Text1");
    name->setFocus();
    QTest::keyClicks(name, "Level2");
    QAbstractItemView* list = name->completer()->popup();
    ASSERT_TRUE(list->isVisible()) << "the completion list is open";
    // While the list is open the window system gives it every click, also one on the button.
    auto* open = Child<QPushButton>("Command2");
    const QPoint onButton = list->mapFromGlobal(open->mapToGlobal(open->rect().center()));
    ASSERT_FALSE(list->rect().contains(onButton));
    QSignalSpy clicks(open, &QPushButton::clicked);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, onButton);
    EXPECT_EQ(clicks.count(), 1) << "one click, one open";
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(window_->Model().LevelName(), "Level2");
    EXPECT_EQ(window_->Model().GridSize(0), 29);
}

TEST_F(WindowView, SizeZoomAndOverviewAreRememberedBetweenRuns) {
    Grow(100, 80);
    window_->ZoomTo(32, std::nullopt);
    dialogs_.answers = {SaveAnswer::No};
    ASSERT_TRUE(window_->close());
    Make();
    EXPECT_EQ(window_->size(), QSize(568, 355));
    EXPECT_EQ(window_->View().CellPx(), 32);
    EXPECT_EQ(window_->View().Width(), 301 + 100);
}

TEST_F(WindowView, AClickOrStrokeThatChangesNoCellLeavesNoUndoStep) {
    QWidget* area = window_->ViewArea();
    Click(area, {20, 20}); // no tile chosen yet
    EXPECT_EQ(window_->Model().Cells().CellText(1, 1), "A");
    EXPECT_FALSE(window_->Model().Document().CanUndo());
    Child<QComboBox>("Combo1")->setCurrentIndex(0); // "A" over "A"
    Click(area, {40, 20});
    QMouseEvent drag(QEvent::MouseMove, QPointF(100, 20), area->mapToGlobal(QPointF(100, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    EXPECT_FALSE(window_->Model().Document().CanUndo());
    EXPECT_FALSE(window_->Model().HasUnsavedChanges());
    Child<QComboBox>("Combo1")->setCurrentIndex(kPaletteB);
    Click(area, {40, 20});
    EXPECT_TRUE(window_->Model().Document().CanUndo()) << "a real change is a step";
}

} // namespace
} // namespace plimbo::test
