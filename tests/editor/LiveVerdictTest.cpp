// The live verdict with a prover of the test's own: every badge state, a proof a quiet time
// after the last edit on a snapshot, an edit cancelling the proof still running at once, L's
// off and on. The test plays the window's part: it tells the verdict of every edit.
#include "editor/ui/LiveVerdict.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace plimbo::test {
namespace {

constexpr int kQuietMs = 30;

struct FakeProver : LiveProver {
    struct Run {
        Grid grid;
        std::function<void(int, QString)> done;
    };
    std::vector<Run>* runs;
    int* cancels;
    FakeProver(std::vector<Run>* r, int* c) : runs(r), cancels(c) {}
    void Start(const Grid& grid, std::function<void(int, QString)> done) override {
        runs->push_back({grid, std::move(done)});
    }
    void Cancel() override { ++*cancels; }
};

class LiveVerdictWithFakeProver : public ::testing::Test {
protected:
    LiveVerdictWithFakeProver() : grid_(9, 5) {
        view_.resize(400, 300);
        auto prover = std::make_unique<FakeProver>(&runs_, &cancels_);
        live_ = new LiveVerdict(
            &view_, [this]() -> const Grid& { return grid_; }, std::move(prover),
            [this](const QString& t) { status_ = t; }, kQuietMs);
        view_.show();
    }

    // A cell changed, told as the document's listener tells it.
    void Edit(int col, int row) {
        grid_.SetCell(col, row, 'C');
        live_->GridChanged();
    }
    // Waits for the next proof to start; false when none did.
    bool NextProof(std::size_t count) {
        return QTest::qWaitFor([&] { return runs_.size() >= count; }, 2000);
    }

    Grid grid_;
    QWidget view_;
    LiveVerdict* live_ = nullptr; // a child of view_
    std::vector<FakeProver::Run> runs_;
    int cancels_ = 0;
    QString status_;
};

TEST_F(LiveVerdictWithFakeProver, ShowsEachVerdictInTheCornerAndTheStatusLine) {
    EXPECT_EQ(live_->State(), LiveState::Off);
    EXPECT_FALSE(live_->Badge()->isVisible());
    live_->SetOn(true);
    EXPECT_EQ(live_->State(), LiveState::Proving);
    EXPECT_EQ(live_->Badge()->text(), "proving…");

    struct Case {
        int status;
        LiveState state;
        const char* words;
    };
    const Case cases[] = {
        {0, LiveState::Finishable, "finishable"},
        {1, LiveState::Cannot, "cannot"},
        {3, LiveState::Undecided, "undecided"},
        {2, LiveState::Unplayable, "cannot play"},
    };
    std::size_t proofs = 0;
    int col = 1;
    for (const Case& k : cases) {
        ASSERT_TRUE(NextProof(++proofs)) << k.words;
        // The proof is of the grid as it was: a snapshot.
        EXPECT_EQ(runs_.back().grid, grid_);
        runs_.back().done(k.status, QStringLiteral("the line"));
        EXPECT_EQ(live_->State(), k.state);
        EXPECT_EQ(live_->Badge()->text(), k.words);
        EXPECT_EQ(live_->Badge()->toolTip(), "the line");
        EXPECT_EQ(status_, QStringLiteral("Proof: ") + k.words);
        const QRect badge = live_->Badge()->geometry();
        EXPECT_LE(badge.right(), view_.width() - 1);
        EXPECT_GT(badge.left(), view_.width() / 2);
        EXPECT_LT(badge.top(), 10);
        // The next edit starts the next proof.
        Edit(col++, 4);
    }
}

TEST_F(LiveVerdictWithFakeProver, AnEditCancelsTheRunningProofAndProvesOnceQuiet) {
    live_->SetOn(true);
    ASSERT_TRUE(NextProof(1));
    const int cancelsBefore = cancels_;
    Edit(2, 2);
    EXPECT_GT(cancels_, cancelsBefore) << "the running proof goes on";
    EXPECT_EQ(live_->State(), LiveState::Proving);
    ASSERT_TRUE(NextProof(2));
    EXPECT_EQ(runs_.back().grid.Cells(2, 2), 'C');
    // Without an edit no new proof starts.
    QTest::qWait(4 * kQuietMs + 200);
    EXPECT_EQ(runs_.size(), 2U);
}

TEST_F(LiveVerdictWithFakeProver, OffHidesTheBadgeAndStopsProving) {
    live_->SetOn(true);
    ASSERT_TRUE(NextProof(1));
    live_->SetOn(false);
    EXPECT_EQ(live_->State(), LiveState::Off);
    EXPECT_FALSE(live_->Badge()->isVisible());
    EXPECT_EQ(status_, "");
    Edit(3, 3);
    QTest::qWait(4 * kQuietMs + 200);
    EXPECT_EQ(runs_.size(), 1U);
    live_->SetOn(true);
    EXPECT_TRUE(NextProof(2));
}

TEST_F(LiveVerdictWithFakeProver, TheQuietTimeCountsFromTheLastEdit) {
    // Long enough that the pause between the two edits stays inside it on a busy machine.
    constexpr int kLongQuietMs = 400;
    constexpr int kBetweenEditsMs = 100;
    delete live_;
    live_ = new LiveVerdict(
        &view_, [this]() -> const Grid& { return grid_; },
        std::make_unique<FakeProver>(&runs_, &cancels_), nullptr, kLongQuietMs);
    live_->SetOn(true);
    ASSERT_TRUE(NextProof(1));
    Edit(1, 1);
    QTest::qWait(kBetweenEditsMs);
    QElapsedTimer sinceLast;
    sinceLast.start();
    Edit(2, 1);
    ASSERT_TRUE(NextProof(2));
    EXPECT_GE(sinceLast.elapsed(), kLongQuietMs) << "the proof came before the quiet time";
    EXPECT_EQ(runs_.back().grid.Cells(2, 1), 'C') << "of the grid after the last edit";
    QTest::qWait(kLongQuietMs + 200);
    EXPECT_EQ(runs_.size(), 2U) << "two edits, one proof";
}

} // namespace
} // namespace plimbo::test
