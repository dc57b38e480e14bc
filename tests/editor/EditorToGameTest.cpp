// A level made with the real window is played by the real game: the player walks from the
// start cell to the finish.
#include "editor/ui/MainWindow.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ScriptedDialogs.h"
#include "tests/support/ProgramRun.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

constexpr int kFloorRow = 10;

void Mouse(QWidget* area, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent e(type, at, area->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(area, &e);
}

QPointF CellMiddle(int col, int row) {
    return {col * kCell + kCell / 2.0, row * kCell + kCell / 2.0};
}

TEST(EditorToGame, TheGamePlaysALevelPaintedAndSavedInTheEditor) {
    test::TempDir game;
    for (const char* file :
         {"Ting.bmp", "Ani.bmp", "jingle.wav", "box.wav", "Nothing.wav", "bomber.mid"}) {
        std::filesystem::copy_file(std::filesystem::path(PLIMBO_ASSET_DIR) / file,
                                   game.Path() / file);
    }
    test::ScriptedDialogs dialogs;
    MainWindow window(test::FolderText(game), test::PatternSheet(), &dialogs);
    window.Start();
    auto* combo = window.findChild<QComboBox*>("Combo1");
    QWidget* area = window.ViewArea();

    combo->setCurrentIndex(kPaletteB); // a floor dragged along row 10
    Mouse(area, QEvent::MouseButtonPress, CellMiddle(0, kFloorRow), Qt::LeftButton, Qt::LeftButton);
    for (int c = 1; c < 19; ++c) {
        Mouse(area, QEvent::MouseMove, CellMiddle(c, kFloorRow), Qt::NoButton, Qt::LeftButton);
    }
    Mouse(area, QEvent::MouseButtonRelease, CellMiddle(18, kFloorRow), Qt::LeftButton,
          Qt::NoButton);
    combo->setCurrentIndex(kPaletteY);
    QTest::mouseClick(area, Qt::LeftButton, {}, CellMiddle(2, kFloorRow - 1).toPoint());
    combo->setCurrentIndex(kPaletteZ);
    QTest::mouseClick(area, Qt::LeftButton, {}, CellMiddle(6, kFloorRow - 1).toPoint());
    QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "Level1");
    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_TRUE(dialogs.Take().empty());
    ASSERT_TRUE(std::filesystem::exists(game.File("Level1.dat")));

    // New game, then hold the right arrow.
    const std::string keys = game.File("keys.txt");
    std::ofstream(keys) << "0 Return\n1 -\n2 Right\n";
    const std::string trace = game.File("trace.jsonl");
    ASSERT_EQ(RunToEnd(PLIMBO_GAME_BINARY, {"--headless", "--game-dir", game.Path().string(),
                                            "--input", keys, "--frames", "100", "--trace", trace})
                  .status.value_or(-1),
              0);
    const std::string events = test::ReadBytes(trace);
    EXPECT_NE(events.find(R"({"ev":"level","flip":0,"n":1})"), std::string::npos) << events;
    // The start cell (2, 9) puts the player at (64, 288) on the floor; one step right by the
    // first logged frame.
    const auto second = events.find(R"({"ev":"frame","flip":2,)");
    ASSERT_NE(second, std::string::npos) << events;
    const std::string frame = events.substr(second, events.find('\n', second) - second);
    EXPECT_NE(frame.find(R"("PlayerX":72,"PlayerY":288,)"), std::string::npos) << frame;
    EXPECT_NE(frame.find(R"("OnGround":-1,)"), std::string::npos) << frame;
    EXPECT_NE(events.find(R"({"ev":"won")"), std::string::npos) << "and reaches the finish";
    window.hide();
}

} // namespace
} // namespace plimbo::test
