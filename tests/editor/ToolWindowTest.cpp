// The tools, sizes and drops in the real window under Qt's offscreen platform: the tool keys
// over the view, picking with the palette following, the system clipboard, Shift+click on the
// size buttons, the size box at each side, and a level file dropped on the window.
#include "editor/ui/MainWindow.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace plimbo::test {
namespace {

using Shown = ScriptedDialogs::Shown;

class ToolWindow : public ::testing::Test {
protected:
    ToolWindow() : window_(FolderText(dir_), PatternSheet(), &dialogs_) {
        window_.Start();
        // At its first size and zoom whatever an earlier window in this process remembered.
        window_.resize(468, 275);
        window_.ZoomTo(16, QPointF(0, 0));
        // The window's shortcuts (Ctrl+Z, Ctrl+Shift+R) need it active.
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    ~ToolWindow() override { window_.hide(); }

    QWidget* View() { return window_.ViewArea(); }
    static QPointF At(int col, int row) { return {col * kCell + 8.0, row * kCell + 8.0}; }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(type, at, View()->mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(View(), &e);
    }
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, At(col, row), Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, At(col, row), Qt::NoButton, modifiers);
    }
    void Drag(int c1, int r1, int c2, int r2) {
        Send(QEvent::MouseButtonPress, At(c1, r1), Qt::LeftButton);
        Send(QEvent::MouseMove, At(c2, r2), Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, At(c2, r2), Qt::NoButton);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(View(), static_cast<Qt::Key>(key), modifiers);
    }
    QPushButton* Button(const char* name) { return window_.findChild<QPushButton*>(name); }
    void ShiftClick(const char* name) {
        QTest::mouseClick(Button(name), Qt::LeftButton, Qt::ShiftModifier);
    }
    std::string Cells() const { return FormatLevel(window_.Model().Cells()); }
    std::string Size() const {
        return std::to_string(window_.Model().Cells().Columns()) + " x " +
               std::to_string(window_.Model().Cells().Rows());
    }

    TempDir dir_;
    ScriptedDialogs dialogs_;
    MainWindow window_;
};

TEST_F(ToolWindow, ToolKeysOverTheViewPickingAndTheSystemClipboard) {
    View()->setFocus();
    auto* palette = window_.findChild<QComboBox*>("Combo1");
    palette->setCurrentIndex(kPaletteB);
    Key(Qt::Key_R);
    EXPECT_EQ(window_.Tools().Active(), 1);
    Drag(0, 0, 2, 1);
    EXPECT_EQ(Cells().substr(7, 8), "BBBAAAAA");

    Key(Qt::Key_F);
    EXPECT_EQ(window_.Tools().Active(), 2);
    Click(1, 1, Qt::ControlModifier);
    EXPECT_EQ(window_.Model().CurrentCode(), 'B');
    Click(5, 5, Qt::ControlModifier);
    EXPECT_EQ(palette->currentIndex(), 0) << "the list follows the tile picked";
    EXPECT_EQ(window_.Tools().Active(), 2) << "picking keeps the tool";

    Key(Qt::Key_S);
    Drag(0, 0, 1, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1,1\r\nBB\r\nBB\r\n");

    QGuiApplication::clipboard()->setText("ZY\r\n");
    Drag(10, 10, 10, 10);
    QCursor::setPos(View()->mapToGlobal(QPoint(-50, -50)));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window_.Model().Cells().CellText(10, 10), "Z") << "pasted at the mark";
    EXPECT_EQ(window_.Model().Cells().CellText(11, 10), "Y");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_.Model().Cells().CellText(10, 10), "A") << "the paste was one step";

    Key(Qt::Key_B);
    EXPECT_EQ(window_.Tools().Active(), 0);
}

TEST_F(ToolWindow, TheToolBarShowsInAWiderWindowAndFollowsTheTools) {
    auto* bar = window_.findChild<QWidget*>("ToolBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "not in the window of the first size";
    window_.setFixedSize(600, 275);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(336 + 132, 31, 100, 24)) << "below the palette, right";
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolBrush", "Brush (B)"},
        {"ToolRectangle", "Rectangle (R)"},
        {"ToolFill", "Fill (F)"},
        {"ToolSelect", "Select (S)"},
    };
    for (const auto& [name, tip] : buttons) {
        auto* b = bar->findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->toolTip().startsWith(tip)) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
    EXPECT_TRUE(bar->findChild<QToolButton*>("ToolBrush")->isChecked());
    QTest::mouseClick(bar->findChild<QToolButton*>("ToolFill"), Qt::LeftButton);
    EXPECT_EQ(window_.Tools().Active(), 2);
    EXPECT_FALSE(bar->findChild<QToolButton*>("ToolBrush")->isChecked());
    View()->setFocus();
    Key(Qt::Key_S);
    EXPECT_TRUE(bar->findChild<QToolButton*>("ToolSelect")->isChecked());
    EXPECT_FALSE(bar->findChild<QToolButton*>("ToolFill")->isChecked());
}

TEST_F(ToolWindow, TheToolsWorkAtEveryZoom) {
    auto* palette = window_.findChild<QComboBox*>("Combo1");
    palette->setCurrentIndex(kPaletteB);
    View()->setFocus();
    Key(Qt::Key_R);
    const std::string before = Cells();
    for (const int px : {8, 32, 16}) {
        SCOPED_TRACE(px);
        window_.ZoomTo(px, QPointF(0, 0));
        ASSERT_EQ(window_.View().Mapping().cellPx, px);
        auto at = [px](int col, int row) { return QPointF(col * px + 1.0, row * px + 1.0); };
        Send(QEvent::MouseButtonPress, at(3, 2), Qt::LeftButton);
        Send(QEvent::MouseMove, at(1, 1), Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at(1, 1), Qt::NoButton);
        const Grid& g = window_.Model().Cells();
        EXPECT_EQ(g.CellText(1, 1) + g.CellText(3, 2) + g.CellText(0, 1) + g.CellText(4, 2),
                  "BBAA");
        QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Cells(), before);
    }
}

TEST_F(ToolWindow, ShiftClickOnTheSizeButtonsStepsByTenWithinTheLimits) {
    ShiftClick("Command4");
    EXPECT_EQ(Size(), "32 x 16");
    ShiftClick("Command7");
    EXPECT_EQ(Size(), "32 x 26");
    ShiftClick("Command5");
    EXPECT_EQ(Size(), "22 x 26");
    ShiftClick("Command6");
    ShiftClick("Command6");
    ShiftClick("Command6");
    EXPECT_EQ(Size(), "22 x 1") << "the last row stays";
    QTest::mouseClick(Button("Command4"), Qt::LeftButton);
    EXPECT_EQ(Size(), "23 x 1") << "without Shift one column";
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Size(), "22 x 6") << "each Shift+click is one step";
}

TEST_F(ToolWindow, TheSizeBoxGrowsAndShrinksAtEitherSide) {
    dialogs_.names.clear();
    auto* palette = window_.findChild<QComboBox*>("Combo1");
    palette->setCurrentIndex(kPaletteB);
    View()->setFocus();
    Click(0, 0);
    Click(18, 14);
    const std::string before = Cells();
    struct Case {
        SizeChoice choice;
        int firstCol; // where the B at (0, 0) lands, or -1 when it is cut off
        int firstRow;
        int lastCol;  // where the B at (18, 14) lands, or -1
        int lastRow;
    };
    const Case cases[] = {
        {{24, 18, GrowSide::End, GrowSide::End}, 0, 0, 18, 14},
        {{24, 18, GrowSide::Start, GrowSide::Start}, 2, 2, 20, 16},
        {{20, 16, GrowSide::Start, GrowSide::End}, -1, -1, 16, 14},
        {{22, 10, GrowSide::End, GrowSide::Start}, -1, -1, 18, 8},
        {{5, 3, GrowSide::End, GrowSide::End}, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice.columns) + " x " + std::to_string(c.choice.rows));
        dialogs_.sizes = {c.choice};
        QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(dialogs_.Take(), (std::vector<Shown>{Shown{"size", "22 x 16", "", ""}}));
        const Grid& g = window_.Model().Cells();
        ASSERT_EQ(g.Columns(), c.choice.columns);
        ASSERT_EQ(g.Rows(), c.choice.rows);
        int bs = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            for (int col = 0; col < g.Columns(); ++col) {
                bs += g.Cells(col, r) == 'B' ? 1 : 0;
            }
        }
        EXPECT_EQ(bs, (c.firstCol >= 0 ? 1 : 0) + (c.lastCol >= 0 ? 1 : 0));
        if (c.firstCol >= 0) {
            EXPECT_EQ(g.CellText(c.firstCol, c.firstRow), "B");
        }
        if (c.lastCol >= 0) {
            EXPECT_EQ(g.CellText(c.lastCol, c.lastRow), "B");
        }
        QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Cells(), before) << "one undo gives the grid back";
    }
    dialogs_.sizes = {std::nullopt};
    QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Cells(), before) << "a cancelled box changes nothing";

    // Width "-" disables itself at 18 columns when the grid got narrower, as its own click does.
    dialogs_.sizes = {SizeChoice{18, 16, GrowSide::End, GrowSide::End},
                      SizeChoice{18, 20, GrowSide::End, GrowSide::End}};
    QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Button("Command5")->isEnabled());
    QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Button("Command5")->isEnabled()) << "more rows enable it, as height \"+\" does";
}

TEST_F(ToolWindow, ALevelFileDroppedOnTheWindowOpensAfterTheOffer) {
    const std::string other = UniformLevel(3, 2, 'C');
    WriteBytes(dir_.File("Dropped.dat"), other);
    auto drop = [this](const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window_, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window_, &dropped);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drop(dir_.File("notes.txt"))) << "only level files";

    auto* palette = window_.findChild<QComboBox*>("Combo1");
    palette->setCurrentIndex(kPaletteB);
    View()->setFocus();
    Click(0, 0);
    dialogs_.answers = {SaveAnswer::Cancel};
    EXPECT_TRUE(drop(dir_.File("Dropped.dat")));
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{SavePrompt()});
    EXPECT_EQ(window_.Model().Cells().CellText(0, 0), "B") << "Cancel keeps the grid";

    dialogs_.answers = {SaveAnswer::No};
    drop(dir_.File("Dropped.dat"));
    EXPECT_EQ(Cells(), other);
    EXPECT_EQ(window_.findChild<QLineEdit*>("Text1")->text(), "Dropped");
}

} // namespace
} // namespace plimbo::test
