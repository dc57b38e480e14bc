// The view's tools on a small level: rectangles, fills, the selection with the clipboard, and
// picking a tile, each checked against the bytes a save writes and undone in one step.
#include "editor/core/tools/BlockText.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/ModelAndView.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace plimbo::test {
namespace {

// A level file of the rows given.
std::string Rows(std::initializer_list<const char*> rows) {
    const std::string first = *rows.begin();
    std::string text = std::to_string(first.size() - 1) + "," + std::to_string(rows.size() - 1) +
                       "\r\n";
    for (const char* row : rows) {
        text += std::string(row) + "\r\n";
    }
    return text;
}

const std::string kStart = Rows({
    "AAAAAA",
    "ACCAAA",
    "ACAAAC",
    "AAAAAC",
});

struct Place {
    int col;
    int row;
};

class EditingTools : public ModelAndView {
public:
    // The middle of a cell, in view pixels (the view is not scrolled).
    static std::pair<double, double> At(Place p) {
        return {p.col * kCell + kCell / 2.0, p.row * kCell + kCell / 2.0};
    }
    void Use(char tool) { ASSERT_TRUE(tools_.ChooseByKey(tool)); }
    void Drag(Place from, Place to) {
        const auto [x1, y1] = At(from);
        const auto [x2, y2] = At(to);
        tools_.MouseDown(x1, y1);
        tools_.MouseMove(kLeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
        tools_.MouseMove(kLeftButton, x2, y2);
        tools_.MouseUp(0, x2, y2);
    }
    void Click(Place p, int modifiers = 0) {
        const auto [x, y] = At(p);
        tools_.MouseDown(x, y, kLeftButton, modifiers);
        tools_.MouseUp(0, x, y, modifiers);
    }
    bool Key(ToolKey key, std::optional<Place> pointer = std::nullopt) {
        return tools_.Key(key, pointer ? std::optional(At(*pointer)) : std::nullopt);
    }
    std::string Saved() {
        EXPECT_TRUE(model_.SaveLevel("out").ok);
        return ReadBytes(dir_.File("out.dat"));
    }
    TestClipboard& Clipboard() { return clipboard_; }
    EditorModel& Model() { return model_; }
    ToolBox& Tools() { return tools_; }
};

struct ToolCase {
    const char* what;
    std::string start;
    std::function<void(EditingTools&)> act;
    std::string expected;
    std::optional<std::string> clipboard = std::nullopt; // what the clipboard holds after
};

TEST_F(EditingTools, EachToolCaseSavesWhatItShowsAndUndoesInOneStep) {
    const ToolCase cases[] = {
        {"rectangle from the lower right corner", kStart,
         [](EditingTools& t) {
             t.Use('R');
             t.Drag({4, 2}, {1, 0});
         },
         Rows({"ABBBBA", "ABBBBA", "ABBBBC", "AAAAAC"})},
        {"rectangle from the lower left corner", kStart,
         [](EditingTools& t) {
             t.Use('r');
             t.Drag({1, 2}, {4, 0});
         },
         Rows({"ABBBBA", "ABBBBA", "ABBBBC", "AAAAAC"})},
        {"a rectangle dragged past the grid stops at its edge", kStart,
         [](EditingTools& t) {
             t.Use('R');
             t.Drag({3, 1}, {12, 9});
         },
         Rows({"AAAAAA", "ACCBBB", "ACABBB", "AAABBB"})},
        {"fill around holes", kStart,
         [](EditingTools& t) {
             t.Use('F');
             t.Click({0, 0});
         },
         Rows({"BBBBBB", "BCCBBB", "BCBBBC", "BBBBBC"})},
        {"fill of a region at the edge, the rest untouched", kStart,
         [](EditingTools& t) {
             t.Use('F');
             t.Click({5, 3});
         },
         Rows({"AAAAAA", "ACCAAA", "ACAAAB", "AAAAAB"})},
        {"fill counts empty cells as A", "3,1\r\nAC\r\nA\r\n",
         [](EditingTools& t) {
             t.Use('F');
             t.Click({3, 1});
         },
         Rows({"BCBB", "BBBB"})},
        {"delete empties the marked cells at the edge", kStart,
         [](EditingTools& t) {
             t.Use('S');
             t.Drag({5, 3}, {4, 2});
             EXPECT_TRUE(t.Key(ToolKey::Delete));
         },
         Rows({"AAAAAA", "ACCAAA", "ACAAAA", "AAAAAA"})},
        {"cut copies and empties", kStart,
         [](EditingTools& t) {
             t.Use('S');
             t.Drag({1, 1}, {2, 2});
             EXPECT_TRUE(t.Key(ToolKey::Cut));
         },
         Rows({"AAAAAA", "AAAAAA", "AAAAAC", "AAAAAC"}), "1,1\r\nCC\r\nCA\r\n"},
        {"a copy pasted at the pointer is cut at the grid's edge", kStart,
         [](EditingTools& t) {
             t.Use('S');
             t.Drag({0, 1}, {2, 2});
             EXPECT_TRUE(t.Key(ToolKey::Copy));
             EXPECT_TRUE(t.Key(ToolKey::Paste, Place{3, 2}));
         },
         Rows({"AAAAAA", "ACCAAA", "ACAACC", "AAAACA"}),
         "2,1\r\nACC\r\nACA\r\n"},
        {"text rows from the clipboard paste at the pointer", kStart,
         [](EditingTools& t) {
             t.Clipboard().text = "BY\nZ\n";
             t.Use('S');
             EXPECT_TRUE(t.Key(ToolKey::Paste, Place{0, 0}));
         },
         Rows({"BYAAAA", "ZACAAA", "ACAAAC", "AAAAAC"}), "BY\nZ\n"},
        {"Ctrl+V with another tool pastes and selects what it pasted", kStart,
         [](EditingTools& t) {
             t.Clipboard().text = "YZ";
             EXPECT_TRUE(t.Key(ToolKey::Paste, Place{4, 0}));
             EXPECT_EQ(t.Tools().Info(t.Tools().Active()).key, 'S');
             EXPECT_TRUE(t.Key(ToolKey::Copy)) << "the pasted block is marked";
         },
         Rows({"AAAAYZ", "ACCAAA", "ACAAAC", "AAAAAC"}), "1,0\r\nYZ\r\n"},
        {"with the pointer outside the view, a paste lands on the mark", kStart,
         [](EditingTools& t) {
             t.Clipboard().text = "0,0\r\n4\r\n";
             t.Use('S');
             t.Drag({3, 3}, {3, 3});
             EXPECT_TRUE(t.Key(ToolKey::Paste, Place{-3, 40}));
         },
         Rows({"AAAAAA", "ACCAAA", "ACAAAC", "AAA4AC"}), "0,0\r\n4\r\n"},
        {"Ctrl+click picks the tile the brush then paints", kStart,
         [](EditingTools& t) {
             t.Use('F');
             t.Click({5, 2}, kControlKey);
             EXPECT_EQ(t.Model().CurrentCode(), 'C');
             EXPECT_EQ(t.Model().PaletteIndex(), kPaletteC);
             t.Use('B');
             t.Click({0, 0});
         },
         Rows({"CAAAAA", "ACCAAA", "ACAAAC", "AAAAAC"})},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.start);
        tools_.Choose(0);
        model_.ChoosePalette(kPaletteB);
        clipboard_.text.clear();
        const std::string before = Saved();
        c.act(*this);
        EXPECT_EQ(Saved(), c.expected);
        if (c.clipboard) {
            EXPECT_EQ(clipboard_.text, *c.clipboard);
        }
        EXPECT_TRUE(model_.Undo());
        EXPECT_EQ(Saved(), before) << "one undo takes the whole action back";
        EXPECT_FALSE(model_.Undo()) << "the action was one step";
    }
}

TEST_F(EditingTools, TheRectangleShowsWhileDraggedAndEscCancelsIt) {
    Open(kStart);
    model_.ChoosePalette(kPaletteB);
    Use('R');
    const auto [x, y] = At({1, 1});
    tools_.MouseDown(x, y);
    tools_.MouseMove(kLeftButton, 3 * kCell + 8, 2 * kCell + 8);
    // The frame lies just inside the block's pixels: (16, 16) to (63, 47).
    EXPECT_EQ(view_.Pixels().At(16, 16), kHighlightColour);
    EXPECT_EQ(view_.Pixels().At(63, 47), kHighlightColour);
    EXPECT_EQ(view_.Pixels().At(17, 17), kHighlightColour);
    EXPECT_EQ(view_.Pixels().At(64, 48), kViewBackground) << "nothing outside the block";
    EXPECT_EQ(model_.Cells().CellText(2, 2), "A") << "nothing painted while dragging";
    view_.Repaint(view_.Pixels().Bounds());
    EXPECT_EQ(view_.Pixels().At(16, 16), kHighlightColour) << "a repaint keeps the frame";

    EXPECT_TRUE(Key(ToolKey::Escape));
    EXPECT_EQ(view_.Pixels().At(16, 16), PatternPixel(16, 0)) << "the frame went with the drag";
    tools_.MouseMove(kLeftButton, 4 * kCell + 8, 3 * kCell + 8);
    tools_.MouseUp(0, 4 * kCell + 8, 3 * kCell + 8);
    EXPECT_EQ(FormatLevel(model_.Cells()), kStart);
    EXPECT_FALSE(model_.Undo()) << "a cancelled drag leaves no step";
}

TEST_F(EditingTools, TheMarkStaysUntilEscOrAnotherToolAndKeysWithoutOneDoNothing) {
    Open(kStart);
    Use('S');
    EXPECT_FALSE(Key(ToolKey::Copy));
    EXPECT_FALSE(Key(ToolKey::Delete));
    EXPECT_FALSE(Key(ToolKey::Paste, Place{1, 1})) << "an empty clipboard pastes nothing";
    clipboard_.text = "BxB";
    EXPECT_FALSE(Key(ToolKey::Paste, Place{1, 1})) << "a text that is not cells pastes nothing";
    EXPECT_EQ(FormatLevel(model_.Cells()), kStart);

    Drag({2, 1}, {3, 2});
    const Pixel dash = view_.Pixels().At(2 * kCell, kCell);
    EXPECT_NE(dash, PatternPixel(16, 0)) << "the mark shows";
    model_.ChoosePalette(kPaletteB);
    view_.DrawAll();
    EXPECT_EQ(view_.Pixels().At(2 * kCell, kCell), dash) << "and stays through a redraw";
    EXPECT_TRUE(Key(ToolKey::Escape));
    EXPECT_FALSE(Key(ToolKey::Copy)) << "Esc dropped the mark";
    EXPECT_EQ(view_.Pixels().At(2 * kCell, kCell), PatternPixel(16, 0));

    Drag({2, 1}, {3, 2});
    tools_.ChooseByKey('B');
    tools_.ChooseByKey('S');
    EXPECT_FALSE(Key(ToolKey::Copy)) << "another tool dropped the mark";
}

TEST_F(EditingTools, BlockTextIsTheLevelFormatAndReadsBack) {
    Open(kStart);
    const std::string text = BlockText(model_.Cells(), {1, 1, 6, 3});
    EXPECT_EQ(text, "4,1\r\nCCAAA\r\nCAAAC\r\n");
    const auto back = ParseBlockText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatLevel(*back), text);
    EXPECT_TRUE(ParseBlockText("BB\r\nB"));
    EXPECT_FALSE(ParseBlockText(""));
    EXPECT_FALSE(ParseBlockText("\n\n"));
    EXPECT_FALSE(ParseBlockText("1,0\r\nBa\r\n")) << "lower case is no code";
    EXPECT_FALSE(ParseBlockText("B B"));
    EXPECT_FALSE(ParseBlockText(std::string(2049, 'B'))) << "wider than a grid may be";
}

} // namespace
} // namespace plimbo::test
