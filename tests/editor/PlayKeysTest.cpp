// F5, Shift+F5 and F6 in the real window: the game started on a copy of the grid (a fake game
// program records what it was given), a second F5 replacing the first game, boxes when the
// game is missing, and the real plimbo-prove's verdicts in the result box, with "Watch".
#include "editor/ui/MainWindow.h"
#include "editor/ui/PlayTest.h"
#include "editor/ui/LiveVerdict.h"
#include "editor/core/ViewMapping.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ProofLevels.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 10000;
constexpr int kProofWaitMs = 60000;

// Writes what it was started with beside itself, then waits to be ended. Each file appears
// whole (written under another name, then renamed), since the test reads it once it exists.
constexpr const char* kFakeGame = R"sh(#!/bin/sh
here="$(dirname "$0")"
n=$(ls "$here" | grep -c '\.args$')
printf '%s\n' "$@" > "$here/args.part" && mv "$here/args.part" "$here/run-$n.args"
for a in "$@"; do
  if [ "$prev" = --play ]; then cp "$a" "$here/level.part" && mv "$here/level.part" "$here/run-$n.level"; fi
  prev="$a"
done
exec sleep 60
)sh";

class PlayKeys : public ::testing::Test {
protected:
    void SetUp() override {
        fakeGame_ = tools_.File("plimbo");
        WriteBytes(fakeGame_, kFakeGame);
        fs::permissions(fakeGame_, fs::perms::owner_all);
        window_ =
            std::make_unique<MainWindow>(test::FolderText(dir_), test::PatternSheet(), &dialogs_);
        window_->Tester().SetPrograms({fakeGame_, PLIMBO_PROVE_BINARY});
        window_->Start();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The keys are the window's: a box of ours may have had the keyboard.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), mods);
    }
    bool WaitForFile(const std::string& path, int ms = kWaitMs) {
        return QTest::qWaitFor([&] { return fs::exists(path); }, ms);
    }
    void Open(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_.File(name + ".dat"), bytes);
        auto* text1 = window_->findChild<QLineEdit*>("Text1");
        text1->setText(QString::fromStdString(name));
        QTest::mouseClick(window_->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }
    QMessageBox* WaitForResult() {
        QMessageBox* box = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                box = window_->findChild<QMessageBox*>("ProofResult");
                return box != nullptr && box->isVisible();
            },
            kProofWaitMs);
        return box;
    }

    TempDir dir_;
    TempDir tools_;
    std::string fakeGame_;
    test::ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(PlayKeys, F5StartsTheGameOnACopyOfTheGridAndASecondF5ReplacesIt) {
    window_->findChild<QComboBox*>("Combo1")->setCurrentIndex(kPaletteB);
    QTest::mouseClick(window_->ViewArea(), Qt::LeftButton, {},
                      QPoint(3 * kCell + 8, 5 * kCell + 8));
    const std::string grid = FormatLevel(window_->Model().Cells());
    ASSERT_NE(grid, test::UniformLevel(22, 16, 'A')) << "nothing was painted";

    Key(Qt::Key_F5);
    ASSERT_TRUE(WaitForFile(tools_.File("run-0.level"))) << "the game was not started";
    EXPECT_EQ(ReadBytes(tools_.File("run-0.level")), grid);
    const std::string args = ReadBytes(tools_.File("run-0.args"));
    EXPECT_EQ(args.find("--play\n"), 0U) << args;
    EXPECT_NE(args.find("\n--window\n"), std::string::npos) << args;
    EXPECT_EQ(args.find(dir_.Path().string()), std::string::npos) << "the user's folder: " << args;
    ASSERT_NE(window_->Tester().Game(), nullptr);
    const qint64 first = window_->Tester().Game()->processId();

    // Shift+F5 over cell 6, 4: a fresh game there, the first one ended.
    QCursor::setPos(window_->ViewArea()->mapToGlobal(QPoint(6 * kCell + 8, 4 * kCell + 8)));
    Key(Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_TRUE(WaitForFile(tools_.File("run-1.args")));
    const std::string second = ReadBytes(tools_.File("run-1.args"));
    EXPECT_NE(second.find("\n--start\n6,4\n"), std::string::npos) << second;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(static_cast<pid_t>(first), 0) != 0; }, kWaitMs))
        << "the first game still runs";
    EXPECT_TRUE(dialogs_.Take().empty());
}

TEST_F(PlayKeys, AMissingGameIsSaidInABox) {
    window_->Tester().SetPrograms({tools_.File("no-such-game"), PLIMBO_PROVE_BINARY});
    Key(Qt::Key_F5);
    const auto shown = dialogs_.Take();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(shown[0].text.find("not found"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].detail.find("no-such-game"), std::string::npos) << shown[0].detail;
}

TEST_F(PlayKeys, F6ShowsTheVerdictAndWatchPlaysTheFoundKeys) {
    Open("small", SmallLevelText(false));
    ASSERT_TRUE(dialogs_.Take().empty());
    Key(Qt::Key_F6);
    auto* progress = window_->findChild<QProgressDialog*>("ProofProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isModal()) << "editing goes on during the proof";
    QMessageBox* result = WaitForResult();
    ASSERT_NE(result, nullptr) << "no verdict";
    EXPECT_TRUE(result->text().startsWith("Yes: finishable in ")) << result->text().toStdString();

    auto* watch = result->findChild<QPushButton*>("Watch");
    ASSERT_NE(watch, nullptr);
    watch->click();
    ASSERT_TRUE(WaitForFile(tools_.File("run-0.level")));
    const std::string args = ReadBytes(tools_.File("run-0.args"));
    EXPECT_NE(args.find("\n--input\n"), std::string::npos) << args;
    EXPECT_EQ(ReadBytes(tools_.File("run-0.level")), SmallLevelText(false));
}

TEST_F(PlayKeys, F6SaysNoForAWalledFlagAndCancelEndsAProof) {
    Open("walled", SmallLevelText(true));
    Key(Qt::Key_F6);
    QMessageBox* result = WaitForResult();
    ASSERT_NE(result, nullptr) << "no verdict";
    EXPECT_TRUE(result->text().startsWith(
        "No: cannot be finished: every state the player can reach was explored ("))
        << result->text().toStdString();
    EXPECT_EQ(result->findChild<QPushButton*>("Watch"), nullptr);
    result->close();

    Key(Qt::Key_F6);
    auto* progress = window_->findChild<QProgressDialog*>("ProofProgress");
    ASSERT_NE(progress, nullptr);
    QProcess* proof = window_->Tester().Proof();
    ASSERT_NE(proof, nullptr);
    const qint64 pid = proof->processId();
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(window_->Tester().Proof(), nullptr);
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the proof still runs";
    QApplication::processEvents();
    EXPECT_TRUE(dialogs_.Take().empty());
}

TEST_F(PlayKeys, ShowReachTintsTheCellsTheProofReachedUntilTheNextEdit) {
    Open("walled", SmallLevelText(true));
    Key(Qt::Key_F6);
    QMessageBox* result = WaitForResult();
    ASSERT_NE(result, nullptr) << "no verdict";
    auto* show = result->findChild<QPushButton*>("ShowReach");
    ASSERT_NE(show, nullptr);
    QWidget* view = window_->ViewArea();
    const ViewMapping m = window_->View().Mapping();
    auto middle = [&](int col, int row) {
        return QPoint(m.originX + col * m.cellPx + m.cellPx / 2,
                      m.originY + row * m.cellPx + m.cellPx / 2);
    };
    const QImage before = view->grab().toImage();
    show->click();
    QApplication::processEvents();
    const QImage after = view->grab().toImage();
    // The start cell was reached, the sky far above it never was.
    EXPECT_NE(after.pixel(middle(2, 11)), before.pixel(middle(2, 11)));
    EXPECT_EQ(after.pixel(middle(2, 2)), before.pixel(middle(2, 2)));
    auto* overlay = view->findChild<QWidget*>("ReachOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    // Esc in the view ends the show.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    // So does an edit, at once: a click paints the current cell code into the grid.
    show->click();
    ASSERT_TRUE(overlay->isVisible());
    window_->findChild<QComboBox*>("Combo1")->setCurrentIndex(2);
    QTest::mouseClick(view, Qt::LeftButton, {}, middle(5, 5));
    ASSERT_EQ(window_->Model().Cells().Cells(5, 5), 'C');
    EXPECT_FALSE(overlay->isVisible()) << "the edit";
    // And its undo, once the box has given the keys back to the window.
    show->click();
    ASSERT_TRUE(overlay->isVisible());
    result->close();
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(window_->Model().Cells().Cells(5, 5), 'C');
    EXPECT_FALSE(overlay->isVisible()) << "the undo";
}

TEST_F(PlayKeys, MeasureRoomNamesTheTightestJumpOfTheWayFound) {
    Open("small", SmallLevelText(false));
    Key(Qt::Key_F6);
    QMessageBox* result = WaitForResult();
    ASSERT_NE(result, nullptr) << "no verdict";
    auto* measure = result->findChild<QPushButton*>("MeasureRoom");
    ASSERT_NE(measure, nullptr);
    measure->click();
    EXPECT_NE(window_->findChild<QProgressDialog*>("RoomProgress"), nullptr);
    QMessageBox* room = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            room = window_->findChild<QMessageBox*>("RoomResult");
            return room != nullptr && room->isVisible();
        },
        kProofWaitMs));
    EXPECT_TRUE(room->text().startsWith("tightest jump: ")) << room->text().toStdString();
}

TEST(LiveVerdictProgram, TheRealProofGivesTheBadgeItsVerdict) {
    struct Case {
        bool walled;
        LiveState state;
    };
    for (const Case& k : {Case{false, LiveState::Finishable}, Case{true, LiveState::Cannot}}) {
        Grid grid;
        ParseLevel(SmallLevelText(k.walled), grid);
        QWidget view;
        view.resize(300, 200);
        auto* live = new LiveVerdict(
            &view, [&grid]() -> const Grid& { return grid; }, ProgramProver(PLIMBO_PROVE_BINARY),
            {}, 10);
        live->SetOn(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return live->State() == k.state; }, kProofWaitMs))
            << "walled " << k.walled << ": " << live->Badge()->text().toStdString() << " "
            << live->Badge()->toolTip().toStdString();
    }
}

} // namespace
} // namespace plimbo::test
