// The live verdict in the real window with the real plimbo-prove: an edit, and its undo, turn
// the badge to "proving…" at once, then to the level's verdict; L turns it off, no proof runs while it is off, and
// a new window made with the same settings starts with it off.
#include "editor/ui/MainWindow.h"
#include "editor/ui/LiveVerdict.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ProofLevels.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kProofWaitMs = 60000;
// Longer than the live verdict's quiet second, with room for a busy machine.
constexpr int kLongerThanQuietMs = 2500;

class LiveVerdictWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dir_.File("Tiny.dat"), SmallLevelText(false));
        WriteBytes(dir_.File("Walled.dat"), SmallLevelText(true));
        // The real prover, leaving a mark for every proof started.
        prover_ = tools_.File("plimbo-prove");
        WriteBytes(prover_, std::string("#!/bin/sh\n: > \"$(dirname \"$0\")/run-$$\"\nexec '") +
                                PLIMBO_PROVE_BINARY + "' \"$@\"\n");
        fs::permissions(prover_, fs::perms::owner_all);
        NewWindow();
    }
    void NewWindow() {
        window_ = std::make_unique<MainWindow>(FolderText(dir_), PatternSheet(), &dialogs_);
        window_->Live().SetProver(ProgramProver(prover_));
        window_->Start();
    }
    int ProofsStarted() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(tools_.Path())) {
            n += e.path().filename().string().rfind("run-", 0) == 0;
        }
        return n;
    }
    void Open(const std::string& name) {
        window_->findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(name));
        QTest::mouseClick(window_->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }
    // A metal block in the sky of the top-left corner: a real edit that changes no verdict.
    void Edit() {
        const Grid before = window_->Model().Cells();
        window_->findChild<QComboBox*>("Combo1")->setCurrentIndex(kPaletteB);
        QTest::mouseClick(window_->ViewArea(), Qt::LeftButton, {}, QPoint(kCell / 2, kCell / 2));
        ASSERT_NE(window_->Model().Cells(), before) << "the click painted nothing";
    }
    bool WaitFor(LiveState state, int ms = kProofWaitMs) {
        return QTest::qWaitFor([&] { return window_->Live().State() == state; }, ms);
    }
    QLabel* Badge() const { return window_->Live().Badge(); }

    TempDir dir_;
    TempDir tools_;
    std::string prover_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(LiveVerdictWindow, AnEditIsProvedAndTheBadgeSettlesOnTheVerdict) {
    struct Case {
        const char* level;
        LiveState verdict;
        const char* words;
    };
    for (const Case& k : {Case{"Tiny", LiveState::Finishable, "finishable"},
                          Case{"Walled", LiveState::Cannot, "cannot"}}) {
        dialogs_.answers.push_back(SaveAnswer::No); // the edit of the case before
        Open(k.level);
        ASSERT_TRUE(WaitFor(k.verdict)) << k.level << ": " << Badge()->text().toStdString();
        const int before = ProofsStarted();
        Edit();
        // Noticed the moment the cell changed, not at a later look.
        EXPECT_EQ(window_->Live().State(), LiveState::Proving) << k.level;
        EXPECT_EQ(Badge()->text(), "proving…");
        ASSERT_TRUE(WaitFor(k.verdict))
            << k.level << ": " << Badge()->text().toStdString() << " "
            << Badge()->toolTip().toStdString();
        EXPECT_TRUE(Badge()->isVisible());
        EXPECT_EQ(Badge()->text(), k.words);
        EXPECT_EQ(ProofsStarted(), before + 1) << k.level << ": one edit, one proof";
        // Undoing it is a change of the grid as well (the keys in the view: a text box keeps
        // Ctrl+Z for its typing).
        window_->ViewArea()->setFocus();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(window_->Live().State(), LiveState::Proving) << k.level << ": undo";
        ASSERT_TRUE(WaitFor(k.verdict)) << k.level << ": " << Badge()->text().toStdString();
        EXPECT_EQ(ProofsStarted(), before + 2) << k.level << ": the undo, one proof";
        // The badge sits in the view's top-right corner.
        EXPECT_EQ(Badge()->geometry().right() + 1 + 4, window_->ViewArea()->width());
    }
}

TEST_F(LiveVerdictWindow, LTurnsItOffNoProofRunsAndANewWindowKeepsItOff) {
    ASSERT_TRUE(window_->Live().On()) << "on by default";
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_L);
    ASSERT_EQ(window_->Live().State(), LiveState::Off);
    EXPECT_FALSE(Badge()->isVisible());
    const int before = ProofsStarted();
    Open("Tiny");
    Edit();
    QTest::qWait(kLongerThanQuietMs);
    EXPECT_EQ(ProofsStarted(), before) << "a proof ran while off";
    EXPECT_EQ(window_->Live().State(), LiveState::Off);

    dialogs_.answers.push_back(SaveAnswer::No);
    ASSERT_TRUE(window_->close());
    window_.reset();
    NewWindow();
    EXPECT_EQ(window_->Live().State(), LiveState::Off) << "L's choice was not kept";
    EXPECT_FALSE(Badge()->isVisible());
    Open("Walled");
    QTest::qWait(kLongerThanQuietMs);
    EXPECT_EQ(ProofsStarted(), before) << "a proof ran in the new window while off";

    // And L brings it back: the level is proved again.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_L);
    EXPECT_TRUE(WaitFor(LiveState::Cannot)) << Badge()->text().toStdString();
    EXPECT_EQ(ProofsStarted(), before + 1);
}

} // namespace
} // namespace plimbo::test
