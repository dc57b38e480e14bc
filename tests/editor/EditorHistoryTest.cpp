// Undo and redo through the editor's model: strokes, clicks and resizes as steps, the saved
// state and the unsaved-changes mark, fresh histories, the cap; strokes painted by the view;
// and the change listener that hears each of them.
#include "base/AtomicFile.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/ModelAndView.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimbo::test {
namespace {

class History : public ModelAndView {
protected:
    // A left-button stroke through the view positions given, pressed at the first.
    void Stroke(std::initializer_list<std::pair<double, double>> path) {
        auto it = path.begin();
        tools_.MouseDown(it->first, it->second);
        for (++it; it != path.end(); ++it) {
            tools_.MouseMove(kLeftButton, it->first, it->second);
        }
        tools_.MouseUp(0);
    }
    std::string Text() const { return FormatLevel(model_.Cells()); }
};

TEST_F(History, AStrokeAClickAndEachResizeAreOneStepEach) {
    std::vector<std::string> states{Text()};
    model_.ChoosePalette(kPaletteB);
    Stroke({{5, 5}, {40, 5}, {80, 60}, {20, 100}}); // many cells, one step
    states.push_back(Text());
    model_.ChoosePalette(kPaletteC);
    tools_.MouseDown(5, 5); // a click
    tools_.MouseUp(0);
    states.push_back(Text());
    ASSERT_TRUE(model_.RemoveColumn());
    states.push_back(Text());
    ASSERT_TRUE(model_.AddRow());
    states.push_back(Text());
    model_.Paint(Int16(3), Int16(16)); // into the new row, a step of its own
    states.push_back(Text());

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(model_.Undo());
        EXPECT_EQ(Text(), states[i]) << "undo back to state " << i;
    }
    EXPECT_FALSE(model_.Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(model_.Redo());
        EXPECT_EQ(Text(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(model_.Redo());
    // Undo then a new step: the redo is gone.
    model_.Undo();
    ASSERT_TRUE(model_.Paint(Int16(10), Int16(10)));
    EXPECT_FALSE(model_.Redo());
}

TEST_F(History, TheChangeListenerHearsEveryChangeAtOnceAndNothingElse) {
    std::vector<std::string> heard; // the grid as the listener finds it
    model_.SetCellsChangedListener([&] { heard.push_back(Text()); });
    struct Case {
        const char* what;
        std::function<void()> act;
        std::size_t calls;
    };
    const Case cases[] = {
        {"a click",
         [&] {
             model_.ChoosePalette(kPaletteB);
             model_.Paint(Int16(1), Int16(1));
         },
         1},
        {"the same code again", [&] { model_.Paint(Int16(1), Int16(1)); }, 0},
        {"a stroke, each cell as painted",
         [&] {
             Stroke({{5, 5}, {40, 5}});
         },
         3},
        {"an undo", [&] { model_.Undo(); }, 1},
        {"a redo", [&] { model_.Redo(); }, 1},
        {"no redo left", [&] { model_.Redo(); }, 0},
        {"a resize", [&] { model_.AddRow(); }, 1},
        {"a save", [&] { ASSERT_TRUE(model_.SaveLevel("s").ok); }, 0},
        {"Ny", [&] { model_.NewLevel(); }, 1},
        {"no undo left", [&] { model_.Undo(); }, 0},
        {"an open", [&] { Open("1,1\r\nBC\r\nCB\r\n"); }, 1},
        {"a failed open", [&] { model_.LoadLevel("missing"); }, 0},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.act();
        EXPECT_EQ(heard.size(), c.calls) << c.what;
        if (!heard.empty()) {
            EXPECT_EQ(heard.back(), Text()) << c.what << ": heard before the grid changed";
        }
    }
}

TEST_F(History, AnUndoDuringADragEndsItsStepAndTheRestIsTheNext) {
    model_.ChoosePalette(kPaletteB);
    tools_.MouseDown(5, 5);
    tools_.MouseMove(kLeftButton, 50, 5);
    ASSERT_TRUE(model_.Undo()); // the cells so far
    EXPECT_EQ(model_.Cells().CellText(2, 0), "A");
    tools_.MouseMove(kLeftButton, 100, 5);
    tools_.MouseMove(kLeftButton, 150, 5);
    tools_.MouseUp(0);
    EXPECT_EQ(model_.Cells().CellText(9, 0), "B");
    ASSERT_TRUE(model_.Undo());
    EXPECT_EQ(model_.Cells().CellText(9, 0), "A");
    EXPECT_EQ(model_.Cells().CellText(4, 0), "A");
    EXPECT_FALSE(model_.Undo()) << "the rest of the drag was one step";
}

TEST_F(History, UndoingARemovalBringsBackItsCellsAndTheBarsFollowTheSize) {
    std::string text = "19,15\r\n";
    for (int r = 0; r < 16; ++r) {
        text += std::string(19, 'C') + "X\r\n";
    }
    Open(text);
    ASSERT_TRUE(model_.RemoveColumn()); // 19 columns: the horizontal maximum 1
    ASSERT_TRUE(model_.RemoveColumn()); // 18: 0, and width "-" disables itself
    EXPECT_FALSE(model_.CanRemoveColumn());
    ASSERT_TRUE(model_.RemoveRow());
    EXPECT_EQ(model_.VScroll().maximum, 0);
    ASSERT_TRUE(model_.Undo());
    EXPECT_EQ(model_.VScroll().maximum, 1);
    ASSERT_TRUE(model_.Undo());
    EXPECT_EQ(model_.HScroll().maximum, 1);
    EXPECT_TRUE(model_.CanRemoveColumn());
    ASSERT_TRUE(model_.Undo());
    EXPECT_EQ(model_.HScroll().maximum, 2);
    EXPECT_EQ(Text(), text);
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Horizontal, 2));
    ASSERT_TRUE(model_.Redo());
    EXPECT_EQ(model_.HScroll().value, 1) << "the bar cannot stand beyond the grid";
}

TEST_F(History, TheMarkFollowsTheSavedStateThroughUndoAndRedo) {
    model_.ChoosePalette(kPaletteB);
    model_.Paint(Int16(1), Int16(1));
    ASSERT_TRUE(model_.SaveLevel("Mine").ok);
    EXPECT_FALSE(model_.ClosingWouldLoseWork());
    model_.Paint(Int16(2), Int16(1));
    EXPECT_TRUE(model_.HasUnsavedChanges());
    model_.Undo();
    EXPECT_FALSE(model_.HasUnsavedChanges()) << "back at the saved state";
    EXPECT_FALSE(model_.ClosingWouldLoseWork());
    model_.Undo();
    EXPECT_TRUE(model_.HasUnsavedChanges()) << "before the saved state";
    model_.Redo();
    EXPECT_FALSE(model_.HasUnsavedChanges());
    model_.Redo();
    EXPECT_TRUE(model_.HasUnsavedChanges());
    // A click that changes nothing is no step and leaves the mark alone.
    model_.Undo();
    model_.Paint(Int16(1), Int16(1));
    EXPECT_FALSE(model_.HasUnsavedChanges());
}

TEST_F(History, NyAndASuccessfulOpenStartAFreshHistoryAndAFailedOpenDoesNot) {
    model_.ChoosePalette(kPaletteB);
    model_.Paint(Int16(1), Int16(1));
    EXPECT_FALSE(model_.LoadLevel("missing").ok);
    EXPECT_TRUE(model_.Document().CanUndo());
    model_.NewLevel();
    EXPECT_FALSE(model_.Undo());
    EXPECT_FALSE(model_.HasUnsavedChanges());
    model_.Paint(Int16(1), Int16(1));
    Open(UniformLevel(3, 3, 'C'));
    EXPECT_FALSE(model_.Undo());
    EXPECT_FALSE(model_.HasUnsavedChanges());
    EXPECT_EQ(model_.Cells().CellText(1, 1), "C");
}

TEST_F(History, TheHistoryKeepsTheLatestFiveHundredSteps) {
    // One cell painted B, C, B, ... : every paint is a step.
    for (int i = 0; i <= LevelDocument::kHistorySteps; ++i) {
        model_.ChoosePalette(i % 2 == 0 ? kPaletteB : kPaletteC);
        ASSERT_TRUE(model_.Paint(Int16(0), Int16(0)));
    }
    EXPECT_EQ(model_.Document().HistorySteps(), LevelDocument::kHistorySteps);
    int undone = 0;
    while (model_.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, LevelDocument::kHistorySteps);
    EXPECT_EQ(model_.Cells().CellText(0, 0), "B") << "the oldest step was dropped";
}

TEST(HistoryBudget, TheOldestStepsAreDroppedWhenTheHistoryHoldsTooMuch) {
    const TempDir dir;
    // Each stroke of ten cells holds 60 bytes: three would pass the budget of 130.
    LevelDocument doc(FolderText(dir), PosixWrite, Int16(21), Int16(15), 130);
    for (int stroke = 0; stroke < 3; ++stroke) {
        doc.BeginStroke();
        for (int c = 0; c < 10; ++c) {
            doc.PaintCell(c, stroke, 'B');
        }
        doc.EndStroke();
    }
    EXPECT_EQ(doc.HistorySteps(), 2);
    EXPECT_EQ(doc.HistoryBytes(), 120u);
    EXPECT_TRUE(doc.Undo() == ResizeAxis::None && doc.Undo() == ResizeAxis::None);
    EXPECT_FALSE(doc.CanUndo()) << "the oldest stroke was dropped";
    EXPECT_EQ(doc.Cells().CellText(9, 0), "B");
    EXPECT_EQ(doc.Cells().CellText(0, 1), "A");
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(doc.Cells().CellText(9, 2), "B");
    // A single step larger than the budget is kept: the latest step can always be undone.
    doc.BeginStroke();
    for (int c = 0; c < 22; ++c) {
        doc.PaintCell(c, 5, 'C');
    }
    doc.EndStroke();
    EXPECT_EQ(doc.HistorySteps(), 1);
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(History, AFastDragPaintsEveryCellOnItsLine) {
    Open(UniformLevel(40, 20, 'A'));
    model_.ChoosePalette(kPaletteB);
    // Across the view in two jumps, then far beyond its right edge and back in lower down.
    Stroke({{3, 100}, {150, 100}, {298, 100}, {900, 100}, {900, 200}, {3, 200}});
    std::string row6;
    std::string row12;
    for (int c = 0; c < 40; ++c) {
        row6 += model_.Cells().CellText(c, 6);
        row12 += model_.Cells().CellText(c, 12);
    }
    EXPECT_EQ(row6, std::string(19, 'B') + std::string(21, 'A')) << "cells out of view stay";
    EXPECT_EQ(row12, std::string(19, 'B') + std::string(21, 'A'));
    for (int r = 7; r < 12; ++r) {
        EXPECT_EQ(model_.Cells().CellText(18, r), "A") << "the way back ran outside the view";
    }
    EXPECT_TRUE(model_.Undo());
    EXPECT_EQ(model_.Cells().CellText(5, 6), "A") << "the whole drag was one step";
    EXPECT_FALSE(model_.Undo());

    // A diagonal in one jump: a cell in every column it crosses, none left out.
    Stroke({{0, 0}, {15 * kCell + 8, 10 * kCell + 8}});
    for (int c = 0; c <= 15; ++c) {
        bool painted = false;
        for (int r = 0; r <= 10; ++r) {
            painted = painted || model_.Cells().CellText(c, r) == "B";
        }
        EXPECT_TRUE(painted) << "column " << c;
    }
    EXPECT_EQ(model_.Cells().CellText(15, 10), "B");
}

} // namespace
} // namespace plimbo::test
