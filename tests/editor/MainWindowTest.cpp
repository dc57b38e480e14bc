// The editor's real window under Qt's offscreen platform: its layout, the buttons, typing a
// name, painting with the mouse, the boxes it asks and the files it writes.
#include "editor/ui/MainWindow.h"
#include "editor/ui/SheetImage.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

namespace plimbo::test {
namespace {

using Shown = test::ScriptedDialogs::Shown;

std::string StartUpFile() {
    return UniformLevel(22, 16, 'A');
}

class TheMainWindow : public ::testing::Test {
protected:
    void SetUp() override { Make(); }

    void Make(WriteFn write = PosixWrite, bool start = true) {
        window_ = std::make_unique<MainWindow>(FolderText(dir_), test::PatternSheet(), &dialogs_,
                                               std::move(write));
        if (start) {
            window_->Start();
        }
    }

    template <typename T> T* Child(const char* name) {
        T* w = window_->findChild<T*>(name);
        if (w == nullptr) {
            ADD_FAILURE() << "no control " << name;
        }
        return w;
    }
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    void Type(const QString& name) {
        auto* text1 = Child<QLineEdit>("Text1");
        text1->clear();
        QTest::keyClicks(text1, name);
        // The completer's list closes, as a click elsewhere would close it.
        text1->completer()->popup()->hide();
    }
    void Choose(int paletteIndex) { Child<QComboBox>("Combo1")->setCurrentIndex(paletteIndex); }
    void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, at, button, button);
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Move(QPointF at, Qt::MouseButtons held = Qt::NoButton) {
        Send(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* area = window_->ViewArea();
        QMouseEvent e(type, at, area->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    }
    // The window system asks for the whole view again.
    void RepaintFromSystem() {
        window_->ViewArea()->update();
        QApplication::processEvents();
    }
    QScrollBar* HScroll() { return Child<QScrollBar>("HScroll1"); }
    QScrollBar* VScroll() { return Child<QScrollBar>("VScroll1"); }
    const PixelSurface& Pixels() const { return window_->View().Pixels(); }
    const EditorModel& Model() const { return window_->Model(); }
    void Level(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_.File(name + ".dat"), bytes);
    }

    TempDir dir_;
    test::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(TheMainWindow, TheWindowIsLaidOutInPixels) {
    EXPECT_EQ(window_->windowTitle(), "Plimbomaker");
    EXPECT_EQ(window_->size(), QSize(468, 275));
    // The first size is the least; the window may grow and be maximised.
    EXPECT_EQ(window_->minimumSize(), QSize(468, 275));
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Control {
        const char* name;
        QRect geometry;
        const char* caption; // nullptr: none to check
    };
    const Control controls[] = {
        {"Picture1", {8, 8, 305, 241}, nullptr},  {"VScroll1", {313, 8, 17, 241}, nullptr},
        {"HScroll1", {8, 250, 305, 17}, nullptr}, {"Combo1", {336, 8, 121, 21}, nullptr},
        {"Text1", {336, 56, 121, 19}, ""},        {"Command1", {336, 80, 121, 17}, "Lagre"},
        {"Command2", {336, 96, 121, 17}, "Åpne"}, {"Command4", {336, 136, 25, 25}, "+"},
        {"Label3", {368, 144, 57, 17}, "Width"},  {"Command5", {432, 136, 25, 25}, "-"},
        {"Command7", {336, 184, 25, 25}, "+"},    {"Label1", {368, 192, 57, 17}, "Height"},
        {"Command6", {432, 184, 25, 25}, "-"},    {"Command3", {336, 240, 121, 25}, "Ny"},
        {"Line1", {336, 232, 120, 2}, nullptr},
    };
    for (const Control& c : controls) {
        QWidget* w = Child<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        EXPECT_TRUE(w->isEnabled()) << c.name;
        if (c.caption == nullptr) {
            continue;
        }
        const QString caption = QString::fromUtf8(c.caption);
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), caption) << c.name;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->text(), caption) << c.name;
            EXPECT_TRUE(l->alignment() & Qt::AlignHCenter) << c.name;
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(t->text(), caption) << c.name;
        }
    }

    auto* combo = Child<QComboBox>("Combo1");
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(window_->focusWidget(), combo) << "the palette has the keys at start-up";
    ASSERT_EQ(combo->count(), 31);
    const std::pair<int, const char*> labels[] = {
        {0, "Tomt rom"},
        // Each pipe piece is named after the half its picture shows ("D" is the upper left).
        {3, "Del oppe\\venstre av Rør"},
        {4, "Del oppe\\høyre av Rør"},
        {5, "Del nede\\venstre av Rør"},
        {6, "Del nede\\høyre av Rør"},
        {10, "Boks - Gir oppgraderings-sopp "},
        // Named after what the game puts there: "O" a walking mushroom, "P" a metal duck.
        {14, "Setter inn en gående-sopp "},
        {15, "Setter inn en metall-and"},
        {25, "Slutt"},
        {26, "Spiker "},
        {29, "Lava med hoppede fiende"},
        {30, "Boks med ekstra-liv"},
    };
    for (const auto& [index, label] : labels) {
        EXPECT_EQ(combo->itemText(index), QString::fromUtf8(label)) << index;
    }

    for (QScrollBar* bar : {HScroll(), VScroll()}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
    }
    EXPECT_EQ(window_->ViewArea()->geometry(), QRect(2, 2, 301, 237));
}

TEST_F(TheMainWindow, EachPaletteEntryShowsItsCellsPicture) {
    auto* combo = Child<QComboBox>("Combo1");
    for (int index = 0; index < combo->count(); ++index) {
        const auto code = static_cast<std::uint8_t>(PaletteCode(index));
        const QImage shown = combo->itemIcon(index).pixmap(16, 16).toImage().convertToFormat(
            QImage::Format_RGB32);
        EXPECT_EQ(shown, ImageOf(window_->View().Pictures().Of(code, 16))) << index;
    }
}

TEST_F(TheMainWindow, TheViewIsCyanInsideASunkenBorderAndTheSeparatorIsEtched) {
    const QImage box = Child<QWidget>("Picture1")->grab().toImage();
    EXPECT_EQ(box.pixel(0, 0) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(box.pixel(1, 1) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(box.pixel(304, 240) & 0xFFFFFF, 0xFFFFFFu);
    for (const QPoint p : {QPoint(2, 2), QPoint(302, 238), QPoint(150, 120)}) {
        EXPECT_EQ(box.pixel(p) & 0xFFFFFF, 0x00FFFFu) << p.x() << "," << p.y();
    }
    const QImage line = Child<QWidget>("Line1")->grab().toImage();
    for (int x = 0; x < 120; ++x) {
        ASSERT_EQ(line.pixel(x, 0) & 0xFFFFFF, 0x808080u) << x;
        ASSERT_EQ(line.pixel(x, 1) & 0xFFFFFF, 0xFFFFFFu) << x;
    }
}

TEST_F(TheMainWindow, TheSlideEndsNearTheMiddleOfTheScreenAndDraws) {
    const QRect screen = window_->screen()->geometry();
    const int limitPx = screen.height() / 2 - 275;
    const int top = window_->pos().y() - screen.top();
    EXPECT_LE(top, limitPx);
    EXPECT_GT(top, limitPx - 8);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(Model().Ready());
}

TEST_F(TheMainWindow, LagreRightAfterStartUpWritesThe391ByteLevel) {
    Type("Level1");
    Click("Command1");
    EXPECT_EQ(ReadBytes(dir_.File("Level1.dat")), StartUpFile());
    EXPECT_FALSE(Model().Dirty());
    EXPECT_TRUE(dialogs_.Take().empty());
    EXPECT_TRUE(window_->close()) << "a saved level closes without a question";
    EXPECT_TRUE(dialogs_.Take().empty());
}

TEST_F(TheMainWindow, LagreRefusesNamesThatHideTheFileOrLeaveTheFolder) {
    const std::string noName =
        "Type a name for the level first: without one the file would be \".dat\".";
    const std::string slash =
        "A level name cannot hold \"/\" or \"\\\": the level would be saved in another folder.";
    const std::string dot = "A level name cannot start with \".\": the file would be hidden.";
    const std::string control =
        "A level name cannot hold control characters (a tab, a line break ...).";
    const std::pair<QString, std::string> cases[] = {
        {"", noName},          {"../Up", slash},   {"sub/L", slash}, {"a\\b", slash},
        {".hidden", dot},      {"..", dot},        {"tab\tname", control},
        {QString("del") + QChar(0x7F), control},
    };
    for (const auto& [name, why] : cases) {
        Child<QLineEdit>("Text1")->setText(name);
        Click("Command1");
        EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{RefusedName(why)}) << name.toStdString();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path())) << "nothing written";
    EXPECT_FALSE(std::filesystem::exists(dir_.Path().parent_path() / "Up.dat"));
    EXPECT_TRUE(Model().Dirty());

    Type("Fine name-2");
    Click("Command1");
    EXPECT_TRUE(dialogs_.Take().empty());
    EXPECT_EQ(ReadBytes(dir_.File("Fine name-2.dat")), StartUpFile());
}

TEST_F(TheMainWindow, LagreAsksBeforeReplacingAnotherLevelsFile) {
    Level("Big", UniformLevel(30, 20, 'B'));
    Level("Other", UniformLevel(3, 3, 'C'));
    Type("Big");
    dialogs_.answers = {SaveAnswer::No};
    Click("Command1");
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{ReplaceQuestion("Big")});
    EXPECT_EQ(ReadBytes(dir_.File("Big.dat")), UniformLevel(30, 20, 'B')) << "No keeps the file";
    EXPECT_TRUE(Model().Dirty());

    dialogs_.answers = {SaveAnswer::Yes};
    Click("Command1");
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{ReplaceQuestion("Big")});
    EXPECT_EQ(ReadBytes(dir_.File("Big.dat")), StartUpFile()) << "Yes replaces it";
    Click("Command1");
    EXPECT_TRUE(dialogs_.Take().empty()) << "the file last saved to is the grid's own";

    Type("Other");
    Click("Command2");
    Click("Command1");
    EXPECT_TRUE(dialogs_.Take().empty()) << "the file opened from is the grid's own";
    Type("Big");
    dialogs_.answers = {SaveAnswer::No};
    Click("Command1");
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{ReplaceQuestion("Big")});
    EXPECT_EQ(ReadBytes(dir_.File("Big.dat")), StartUpFile());
}

TEST_F(TheMainWindow, TheResizeButtonsSetTheBarsAndTheWidthMinusButton) {
    Click("Command4");
    EXPECT_EQ(Model().GridSize(0), 22);
    EXPECT_EQ(HScroll()->maximum(), 5);
    for (int i = 0; i < 5; ++i) {
        Click("Command5");
    }
    EXPECT_EQ(Model().GridSize(0), 17);
    EXPECT_EQ(HScroll()->maximum(), 0);
    EXPECT_FALSE(Child<QPushButton>("Command5")->isEnabled());
    Click("Command5");
    EXPECT_EQ(Model().GridSize(0), 17) << "a disabled button does nothing";

    Click("Command7");
    EXPECT_TRUE(Child<QPushButton>("Command5")->isEnabled());
    EXPECT_EQ(VScroll()->maximum(), 2);
    Click("Command5");
    EXPECT_EQ(Model().GridSize(0), 16);
    EXPECT_EQ(Model().HScroll().maximum, -1);
    EXPECT_EQ(HScroll()->maximum(), 0) << "the bar itself cannot reach below its minimum";
    EXPECT_TRUE(Child<QPushButton>("Command5")->isEnabled());

    Click("Command6");
    Click("Command6");
    EXPECT_EQ(Model().GridSize(1), 14);
    EXPECT_TRUE(Child<QPushButton>("Command6")->isEnabled());
}

TEST_F(TheMainWindow, OpeningSetsTheBarsAndAScrolledViewFollowsThem) {
    Level("L", UniformLevel(22, 16, 'C'));
    Type("L");
    Click("Command2");
    EXPECT_EQ(HScroll()->maximum(), 4);
    EXPECT_EQ(VScroll()->maximum(), 2);
    EXPECT_TRUE(dialogs_.Take().empty()) << "an untouched grid is replaced without a question";

    HScroll()->setValue(4);
    VScroll()->setValue(2);
    EXPECT_EQ(Model().ScrollX(), -64);
    EXPECT_EQ(Model().ScrollY(), -32);
    // Column 21 is the last; the view shows it at 16 * (21 - 4).
    Choose(kPaletteB);
    Press({17 * kCell + 3, 13 * kCell + 3});
    EXPECT_EQ(Model().Cells().CellText(21, 15), "B");
}

TEST_F(TheMainWindow, ThePlusButtonsStopAt2048AndLargerFilesDoNotOpen) {
    Level("max", "2047,100\r\n");
    Type("max");
    Click("Command2");
    EXPECT_FALSE(Child<QPushButton>("Command4")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("Command7")->isEnabled());
    HScroll()->setValue(HScroll()->maximum());
    EXPECT_EQ(Model().ScrollX(), -16 * 2030);
    Press({300, 10}); // column 2048 does not exist
    Press({290, 10});
    EXPECT_EQ(Model().Cells().CellText(2047, 0), "");

    Level("over", "2048,0\r\n");
    Type("over");
    Click("Command2");
    // The box says what failed; its details say where.
    EXPECT_EQ(dialogs_.Take(),
              std::vector<Shown>{OpenError("Level too large", dir_.File("over.dat") + ", line 1")});
    EXPECT_EQ(Model().GridSize(0), 2047);
}

TEST_F(TheMainWindow, PaintingWithTheMouse) {
    Choose(kPaletteB);
    Press({20.5, 40.2}); // view and grid cell (1, 2)
    EXPECT_EQ(Model().Cells().CellText(1, 2), "B");
    EXPECT_EQ(Pixels().At(kCell + 5, 2 * kCell + 5), PatternPixel(5, 5));
    EXPECT_EQ(Pixels().At(2 * kCell, 3 * kCell), kHighlightColour) << "17 x 17 outline";

    Send(QEvent::MouseButtonPress, {5, 100}, Qt::LeftButton, Qt::LeftButton);
    Move({40, 100}, Qt::LeftButton);
    Move({60, 100}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {60, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Model().Cells().CellText(0, 6), "B");
    EXPECT_EQ(Model().Cells().CellText(2, 6), "B");
    EXPECT_EQ(Model().Cells().CellText(3, 6), "B");

    Press({100, 150}, Qt::RightButton);
    EXPECT_EQ(Model().Cells().CellText(6, 9), "B") << "a right click paints";
    Send(QEvent::MouseButtonPress, {150, 150}, Qt::RightButton, Qt::RightButton);
    Move({180, 150}, Qt::RightButton);
    EXPECT_EQ(Model().Cells().CellText(11, 9), "A") << "a right drag only highlights";
    EXPECT_EQ(Model().HoverX(), 11);
    EXPECT_TRUE(Model().HasUnsavedChanges());
    EXPECT_TRUE(Model().Dirty());
}

TEST_F(TheMainWindow, SpawnersShowTheirActorsTheFlagTheBackgroundAndLava3IsVisible) {
    // "O" (entry 14) puts a walking mushroom into play, "P" (entry 15) a metal duck.
    const std::pair<int, QPoint> spawners[] = {{14, {16, 48}}, {15, {48, 48}}};
    for (const auto& [entry, sheet] : spawners) {
        Choose(entry);
        Press({8 * kCell + 1, 8 * kCell + 1});
        EXPECT_EQ(Pixels().At(8 * kCell + 7, 8 * kCell + 9),
                  PatternPixel(sheet.x() + 7, sheet.y() + 9))
            << entry;
    }

    Choose(kPaletteB);
    Press({2 * kCell + 1, 2 * kCell + 1});
    Choose(kPaletteZ);
    Press({2 * kCell + 1, 2 * kCell + 1});
    EXPECT_EQ(Model().Cells().CellText(2, 2), "Z");
    for (int j = 1; j < kCell; ++j) {
        for (int i = 1; i < kCell; ++i) {
            ASSERT_EQ(Pixels().At(2 * kCell + i, 2 * kCell + j),
                      j < test::kFlagInkTop ? kViewBackground : (kViewBackground & test::kFlagInk));
        }
    }

    Choose(kPaletteB);
    Press({5 * kCell, 5 * kCell});
    Move({0, 0});
    Choose(kPalette3);
    Press({5 * kCell + 8, 5 * kCell + 8});
    EXPECT_EQ(Model().Cells().CellText(5, 5), "3");
    // Lava above, where the jumper's picture is white; the jumper below.
    EXPECT_EQ(Pixels().At(5 * kCell + 8, 5 * kCell + 3), PatternPixel(0 + 8, 128 + 3));
    EXPECT_EQ(Pixels().At(5 * kCell + 8, 5 * kCell + 12),
              PatternPixel(test::kJumperX + 8, test::kJumperY + 12));
    EXPECT_EQ(Pixels().At(5 * kCell, 5 * kCell + 8), kHighlightColour);
}

TEST_F(TheMainWindow, TheHoverOutlineLeavesNoTrailWhenScrolled) {
    std::string text = "49,39\r\n";
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 50; ++c) {
            text += "ABCQ"[(c * 3 + r) % 4];
        }
        text += "\r\n";
    }
    Level("big", text);
    Type("big");
    Click("Command2");
    HScroll()->setValue(7);
    VScroll()->setValue(5);
    const PixelSurface clean = Pixels();
    for (double x = 3; x < 300; x += 11.5) {
        Move({x, x * 0.7});
    }
    PixelSurface expected = clean;
    const int last = static_cast<int>(std::floor(295.0 / kCell)); // x = 3 + 11.5 * 25
    const int lastRow = static_cast<int>(std::floor(295.0 * 0.7 / kCell));
    expected.Outline(last * kCell, lastRow * kCell, last * kCell + 15, lastRow * kCell + 15,
                     kHighlightColour);
    EXPECT_EQ(Pixels(), expected);
}

TEST_F(TheMainWindow, NoTileOfAnEarlierGridOrScrollStaysOnScreen) {
    auto onScreen = [this] {
        QApplication::processEvents();
        const QImage shot = window_->screen()->grabWindow(window_->winId()).toImage();
        const QPoint origin = window_->ViewArea()->mapTo(window_.get(), QPoint(0, 0));
        return shot.copy(QRect(origin, QSize(301, 237))).convertToFormat(QImage::Format_RGB32);
    };
    // Every pixel of the screen's view outside the grid's cells shows the level's edge.
    auto expectEdgeBeyond = [&](int cols, int rows, const char* after) {
        const QImage shown = onScreen();
        ASSERT_EQ(shown.size(), QSize(301, 237));
        for (int y = 0; y < 237; ++y) {
            for (int x = 0; x < 301; ++x) {
                if (x >= cols * kCell || y >= rows * kCell) {
                    ASSERT_EQ(shown.pixel(x, y), kEdgeColour) << after << " " << x << "," << y;
                }
                ASSERT_EQ(shown.pixel(x, y), Pixels().At(x, y)) << after << " " << x << "," << y;
            }
        }
    };
    Level("Level1", UniformLevel(40, 30, 'B'));
    Level("Tiny", UniformLevel(1, 1, 'C'));
    Type("Level1");
    Click("Command2");
    VScroll()->setValue(VScroll()->maximum()); // rows 16 to 29 in view, a strip below them
    expectEdgeBeyond(19, 14, "scrolled to the bottom");
    HScroll()->setValue(HScroll()->maximum());
    expectEdgeBeyond(18, 14, "scrolled to the corner");

    Type("Tiny");
    Click("Command2");
    expectEdgeBeyond(1, 1, "opening a 1 x 1 level");
    EXPECT_EQ(Pixels().At(5, 5), PatternPixel(16 + 5, 5));

    Level("L", UniformLevel(10, 5, 'B'));
    Type("L");
    Click("Command2");
    Click("Command5");
    Click("Command6");
    expectEdgeBeyond(9, 4, "width and height minus");
    dialogs_.answers = {SaveAnswer::No};
    Click("Command3");
    expectEdgeBeyond(9, 4, "Ny");
    EXPECT_EQ(Pixels().At(5, 5), kViewBackground) << "a new grid is all sky";
}

TEST(MainWindowStart, TheGridExistsBeforeTheWindowShowsAndDrawingWaitsForTheSlide) {
    TempDir dir;
    test::ScriptedDialogs dialogs;
    MainWindow window(FolderText(dir), test::PatternSheet(), &dialogs);
    window.show();
    QApplication::processEvents();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.ViewArea(), &press); // no tile chosen: nothing painted
    EXPECT_EQ(window.Model().Cells().CellText(0, 0), "A");
    EXPECT_EQ(window.View().Pixels().At(0, 0), kHighlightColour);
    QApplication::processEvents();
    window.ViewArea()->update();
    QApplication::processEvents();
    EXPECT_EQ(window.View().Pixels(), PixelSurface(301, 237, kViewBackground))
        << "a repaint before the slide ends draws nothing";
    window.Start();
    EXPECT_TRUE(window.Model().Ready());
    EXPECT_EQ(window.Model().GridSize(0), 21);
}

TEST_F(TheMainWindow, TheClosePromptAsksForANewGridAndCancelKeepsIt) {
    dialogs_.answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{SavePrompt()});
    EXPECT_TRUE(window_->isVisible());
    Choose(0);
    Choose(kPaletteB);
    Press({5, 5});
    Choose(0);
    Press({5, 5});
    EXPECT_EQ(Pixels().At(8, 8), kViewBackground) << "empty cells still paint with cyan";

    dialogs_.answers = {SaveAnswer::No};
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
}

TEST_F(TheMainWindow, YesWithoutASavedFileKeepsTheWindowOpen) {
    Type("Proposed");
    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {""}; // cancelled or left empty
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(dialogs_.Take(), (std::vector<Shown>{SavePrompt(), NameBox("Proposed")}));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));

    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {".L"};
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(dialogs_.Take(),
              (std::vector<Shown>{SavePrompt(), NameBox("Proposed"),
                                  RefusedName("A level name cannot start with \".\": the file "
                                              "would be hidden.")}));

    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {"Answered"};
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(ReadBytes(dir_.File("Answered.dat")), StartUpFile());
    EXPECT_FALSE(std::filesystem::exists(dir_.File("Proposed.dat")));
    EXPECT_EQ(Child<QLineEdit>("Text1")->text(), "Proposed") << "the answer is not copied";
}

TEST_F(TheMainWindow, ChangesAfterASaveAreOfferedOnClosing) {
    Type("L");
    Click("Command1");
    Choose(kPaletteB);
    Press({40, 40});
    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {"L"};
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(dialogs_.Take(), (std::vector<Shown>{SavePrompt(), NameBox("L")}));
    EXPECT_EQ(ReadBytes(dir_.File("L.dat")).substr(7 + 2 * 24, 24), "AABAAAAAAAAAAAAAAAAAAA\r\n");
}

TEST_F(TheMainWindow, NyAsksOnlyWhenChangesWouldBeLost) {
    Click("Command3");
    EXPECT_TRUE(dialogs_.Take().empty()) << "an untouched grid is not offered";

    Choose(kPaletteB);
    Press({40, 40});
    dialogs_.answers = {SaveAnswer::Cancel};
    Click("Command3");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "B");

    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {""};
    Click("Command3");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "B") << "nothing saved, nothing replaced";

    Type("Mine");
    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {"Mine"};
    Click("Command3");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "A");
    EXPECT_EQ(ReadBytes(dir_.File("Mine.dat")).substr(7 + 2 * 24, 3), "AAB");
    EXPECT_TRUE(Model().Dirty());
    EXPECT_EQ(Pixels().At(2 * kCell + 5, 2 * kCell + 5), kViewBackground);

    Press({40, 40});
    dialogs_.answers = {SaveAnswer::No};
    Click("Command3");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "A");
    // The typed name could be another level: the grid's own name is proposed, none so far.
    EXPECT_EQ(dialogs_.Take(), (std::vector<Shown>{SavePrompt(), SavePrompt(), NameBox(""),
                                                   SavePrompt(), NameBox(""), SavePrompt()}));
}

TEST_F(TheMainWindow, AapneOffersToSaveUnderTheLevelsOwnNameNotTheOneToOpen) {
    Level("One", UniformLevel(22, 16, 'C'));
    Level("Two", UniformLevel(22, 16, 'Q'));
    Type("One");
    Click("Command2");
    Choose(kPaletteB);
    Press({40, 40});
    Type("Two");
    dialogs_.answers = {SaveAnswer::Yes};
    dialogs_.names = {"One"};
    Click("Command2");
    EXPECT_EQ(dialogs_.Take(), (std::vector<Shown>{SavePrompt(), NameBox("One")}));
    EXPECT_EQ(ReadBytes(dir_.File("Two.dat")), UniformLevel(22, 16, 'Q'));
    EXPECT_EQ(ReadBytes(dir_.File("One.dat")).substr(7 + 2 * 24, 3), "CCB");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "Q");
    EXPECT_EQ(Model().LevelName(), "Two");

    Press({40, 40});
    dialogs_.answers = {SaveAnswer::Cancel};
    Type("One");
    Click("Command2");
    EXPECT_EQ(Model().Cells().CellText(2, 2), "B");
    EXPECT_EQ(Model().Cells().CellText(3, 2), "Q");
}

TEST_F(TheMainWindow, AFailedOpenShowsTheErrorAndChangesNothing) {
    Level("L", UniformLevel(40, 30, 'C'));
    Type("L");
    Click("Command2");
    HScroll()->setValue(6);
    VScroll()->setValue(3);
    Choose(kPaletteB);
    Press({40, 40});
    Move({100, 100});
    const Grid grid = Model().Cells();
    const PixelSurface pixels = Pixels();
    dialogs_.Take();

    Type("missing");
    dialogs_.answers = {SaveAnswer::No};
    Click("Command2");
    EXPECT_EQ(dialogs_.Take(),
              (std::vector<Shown>{SavePrompt(),
                                  OpenError("File not found", dir_.File("missing.dat") +
                                                                  ": No such file or directory")}));
    EXPECT_TRUE(Model().Cells() == grid);
    EXPECT_EQ(HScroll()->value(), 6);
    EXPECT_EQ(HScroll()->maximum(), 22);
    EXPECT_EQ(VScroll()->value(), 3);
    EXPECT_EQ(VScroll()->maximum(), 16);
    EXPECT_EQ(Model().ScrollX(), -96);
    EXPECT_EQ(Pixels(), pixels);
    EXPECT_TRUE(Model().HasUnsavedChanges());

    std::filesystem::create_directory(dir_.File("Folder.dat"));
    Type("Folder");
    dialogs_.answers = {SaveAnswer::No};
    Click("Command2");
    EXPECT_EQ(dialogs_.Take(),
              (std::vector<Shown>{SavePrompt(),
                                  OpenError("Path/File access error",
                                            dir_.File("Folder.dat") + ": Not a regular file")}));
    EXPECT_TRUE(Model().Cells() == grid);
}

TEST_F(TheMainWindow, AFailedSaveKeepsTheOldFileAndSaysSo) {
    bool failed = false;
    Make([&failed](int, const char*, std::size_t) -> long {
        failed = true;
        errno = ENOSPC;
        return -1;
    });
    Level("L", UniformLevel(3, 3, 'X'));
    Type("L");
    dialogs_.answers = {SaveAnswer::Yes};
    Click("Command1");
    EXPECT_TRUE(failed);
    EXPECT_EQ(dialogs_.Take(),
              (std::vector<Shown>{ReplaceQuestion("L"), SaveError("Path/File access error",
                                           dir_.File("L.dat") + ": No space left on device")}));
    EXPECT_EQ(ReadBytes(dir_.File("L.dat")), UniformLevel(3, 3, 'X'));
    EXPECT_TRUE(Model().Dirty());
}

TEST_F(TheMainWindow, KeyboardShortcutsRunLagreAapneAndNy) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Type("K");
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(dir_.File("K.dat")), StartUpFile());

    Level("K", UniformLevel(30, 20, 'C'));
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Model().GridSize(0), 29);

    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Model().Cells().CellText(0, 0), "A");
    EXPECT_TRUE(Model().Dirty());
    EXPECT_TRUE(dialogs_.Take().empty());
}

TEST_F(TheMainWindow, UndoAndRedoKeysTakeBackAStrokeAResizeAndTheirMix) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->ViewArea()->setFocus();
    auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(window_.get(), k, m);
    };
    Choose(kPaletteB);
    // One stroke in three fast jumps across row 1: every cell of the view's width.
    Send(QEvent::MouseButtonPress, {3, 20}, Qt::LeftButton, Qt::LeftButton);
    Move({100, 20}, Qt::LeftButton);
    Move({200, 20}, Qt::LeftButton);
    Move({300, 20}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {300, 20}, Qt::LeftButton, Qt::NoButton);
    for (int c = 0; c <= 18; ++c) {
        ASSERT_EQ(Model().Cells().CellText(c, 1), "B") << c;
    }
    EXPECT_EQ(Model().Cells().CellText(19, 1), "A") << "out of view";
    Click("Command4");
    EXPECT_EQ(HScroll()->maximum(), 5);

    key(Qt::Key_Z);
    EXPECT_EQ(Model().GridSize(0), 21);
    EXPECT_EQ(HScroll()->maximum(), 4);
    key(Qt::Key_Z);
    EXPECT_EQ(Model().Cells().CellText(10, 1), "A");
    EXPECT_EQ(Pixels().At(10 * kCell + 5, kCell + 5), kViewBackground) << "the view follows";
    key(Qt::Key_Z);
    EXPECT_EQ(Model().Cells().CellText(10, 1), "A") << "nothing more to undo";
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Model().Cells().CellText(18, 1), "B");
    EXPECT_EQ(Pixels().At(10 * kCell + 5, kCell + 5), PatternPixel(5, 5));
    key(Qt::Key_Y);
    EXPECT_EQ(Model().GridSize(0), 22);
    EXPECT_EQ(HScroll()->maximum(), 5);

    // Typing in the name box keeps its own Ctrl+Z.
    Type("Lev");
    QTest::keyClick(Child<QLineEdit>("Text1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Model().GridSize(0), 22);
}

TEST_F(TheMainWindow, UndoingBackToTheSavedStateClosesWithoutAQuestion) {
    Type("Mine");
    Click("Command1");
    Choose(kPaletteB);
    Press({40, 40});
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->ViewArea()->setFocus();
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    dialogs_.answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(window_->close()) << "redone away from the saved state";
    EXPECT_EQ(dialogs_.Take(), std::vector<Shown>{SavePrompt()});
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(dialogs_.Take().empty());
}

TEST_F(TheMainWindow, TheWheelAndTheKeysScrollThroughTheBars) {
    std::string text = "59,39\r\n";
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 60; ++c) {
            text += "BCHQX"[(c + 2 * r) % 5];
        }
        text += "\r\n";
    }
    Level("big", text);
    Type("big");
    Click("Command2");
    auto wheel = [this](QPoint delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* area = window_->ViewArea();
        const QPointF at(50, 50);
        QWheelEvent e(at, area->mapToGlobal(at), QPoint(), delta, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &e);
    };
    const int lines = QApplication::wheelScrollLines();
    wheel({0, -120});
    EXPECT_EQ(VScroll()->value(), lines);
    EXPECT_EQ(Model().ScrollY(), -16 * lines) << "the bar's own handling ran";
    // The view shows the row the bar names at its top.
    EXPECT_EQ(Pixels().At(3, 3), PatternPixel(16 + 3, 3)) << "row 3, column 0 holds C";
    wheel({0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(HScroll()->value(), lines);
    wheel({120, 0}); // a touchpad's sideways wheel, back to the start
    EXPECT_EQ(HScroll()->value(), 0);
    for (int i = 0; i < 120 / lines / 10; ++i) {
        wheel({0, -10}); // small touchpad steps add up to one cell
    }
    EXPECT_EQ(VScroll()->value(), lines + 1);
    wheel({0, 1200});
    EXPECT_EQ(VScroll()->value(), 0) << "held at the bar's minimum";

    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QWidget* area = window_->ViewArea();
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, {150, 100});
    ASSERT_TRUE(area->hasFocus()) << "a click gives the view the keys";
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_Home, Qt::NoModifier},
    };
    const std::pair<int, int> expected[] = {
        {0, 1}, {1, 1}, {1, 14}, {0, 14}, {42, 14}, {42, 13}, {0, 0}, {42, 26}, {42, 13}, {0, 13},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        QTest::keyClick(area, keys[i].first, keys[i].second);
        EXPECT_EQ(std::pair(HScroll()->value(), VScroll()->value()), expected[i]) << "key " << i;
    }
    EXPECT_EQ(Model().ScrollX(), 0);
    EXPECT_EQ(Model().ScrollY(), -16 * 13);
}

TEST_F(TheMainWindow, TheTooltipNamesTheCellUnderThePointer) {
    std::string text = "29,19\r\n";
    for (int r = 0; r < 20; ++r) {
        std::string row(30, 'A');
        row[12] = r == 7 ? 'I' : 'A';
        row[13] = r == 7 ? 'O' : 'A';
        text += row + "\r\n";
    }
    Level("L", text);
    Type("L");
    Click("Command2");
    HScroll()->setValue(2);
    VScroll()->setValue(1);
    auto hint = [this](QPoint at) {
        QWidget* area = window_->ViewArea();
        QHelpEvent e(QEvent::ToolTip, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const std::pair<QPoint, const char*> cases[] = {
        {{10 * kCell + 4, 6 * kCell + 9}, "(12, 7) I Penger, level 30 x 20"},
        {{11 * kCell, 6 * kCell}, "(13, 7) O Setter inn en gående-sopp, level 30 x 20"},
        {{0, 0}, "(2, 1) A Tomt rom, level 30 x 20"},
        {{300, 236}, "(20, 15) A Tomt rom, level 30 x 20"},
    };
    for (const auto& [at, want] : cases) {
        EXPECT_EQ(hint(at), QString::fromUtf8(want)) << at.x() << "," << at.y();
    }
    Type("Tiny");
    Level("Tiny", UniformLevel(2, 2, 'C'));
    Click("Command2");
    EXPECT_EQ(hint({100, 100}), QString()) << "beyond the grid: no tooltip";
}

TEST_F(TheMainWindow, NameBoxCompletesFromTheLevelFilesCaseSensitively) {
    for (const char* name :
         {"Level1.dat", "Level2.dat", "level3.dat", "Level4.txt", "Lev.dat.bak"}) {
        WriteBytes(dir_.File(name), UniformLevel(1, 1, 'A'));
    }
    std::filesystem::create_directory(dir_.File("LevelDir.dat"));
    auto completions = [this](const QString& typed) {
        Type(typed);
        QCompleter* completer = Child<QLineEdit>("Text1")->completer();
        QStringList found;
        for (int i = 0; completer->setCurrentRow(i); ++i) {
            found.push_back(completer->currentCompletion());
        }
        return found;
    };
    EXPECT_EQ(completions("Lev"), (QStringList{"Level1", "Level2"}));
    EXPECT_EQ(completions("lev"), (QStringList{"level3"}));
    Type("Level10");
    Click("Command1");
    EXPECT_EQ(completions("Level1"), (QStringList{"Level1", "Level10"})) << "a saved level joins";
}

TEST(EmbeddedSheet, TheProgramCarriesTheGeneratedSheet) {
    const PixelSurface sheet = EmbeddedSheet();
    ASSERT_EQ(sheet.Width(), 80);
    ASSERT_EQ(sheet.Height(), 160);
    EXPECT_EQ(sheet, SurfaceFromImage(QImage(PLIMBO_EDITOR_SHEET_FILE)));
}

TEST(EmbeddedSheet, SpawnersAndTheStartStandOnTheSky) {
    // The sheet draws these actors on white; in the view they stand on the sky, as in play.
    const CellPictureBook book(EmbeddedSheet());
    for (const char code : {'N', 'O', 'P', 'Y'}) {
        const PixelSurface& picture = book.Of(static_cast<std::uint8_t>(code), 16);
        EXPECT_EQ(picture.At(0, 0), kViewBackground) << code;
        EXPECT_NE(picture, PixelSurface(16, 16, kViewBackground)) << code << " shows its actor";
    }
}

} // namespace
} // namespace plimbo::test
