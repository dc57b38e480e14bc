// The view's pixels: how each code is drawn, what DrawAll covers, the red highlights, painting
// with the mouse, and the window system's repaint. Drawn from a sheet of known pixels.
#include "tests/editor/EditorCells.h"
#include "tests/editor/ModelAndView.h"

#include <gtest/gtest.h>
#include <map>

namespace plimbo::test {
namespace {

constexpr Pixel kCyan = kViewBackground;
constexpr Pixel kRed = kHighlightColour;

struct SheetAt {
    int x;
    int y;
};

// Sheet corners of the codes these tests use, as the catalogue of tiles gives them.
const std::map<char, SheetAt> kPictures = {
    {'B', {0, 0}},    {'C', {16, 0}},  {'H', {0, 16}},   {'I', {64, 0}},   {'M', {64, 16}},
    {'O', {16, 48}},  {'P', {48, 48}}, {'Q', {0, 80}},   {'X', {16, 112}}, {'5', {16, 16}},
    {'0', {64, 112}}, {'1', {0, 128}}, {'6', {48, 112}}, {'7', {48, 128}},
};

class TheLevelView : public ModelAndView {
protected:
    Pixel At(int x, int y) const { return view_.Pixels().At(x, y); }

    // The 16 x 16 square at view (left, top) against `expected(i, j)`.
    template <typename F> void ExpectSquare(int left, int top, F expected, const char* what) {
        for (int j = 0; j < kCell; ++j) {
            for (int i = 0; i < kCell; ++i) {
                if (left + i < LevelView::kWidth && top + j < LevelView::kHeight) {
                    ASSERT_EQ(At(left + i, top + j), expected(i, j))
                        << what << " at " << left + i << ", " << top + j;
                }
            }
        }
    }
    void ExpectPicture(int left, int top, char code) {
        const SheetAt s = kPictures.at(code);
        ExpectSquare(
            left, top, [&](int i, int j) { return PatternPixel(s.x + i, s.y + j); },
            std::string(1, code).c_str());
    }
    void ExpectColour(int left, int top, Pixel p) {
        ExpectSquare(
            left, top, [&](int, int) { return p; }, "plain square");
    }
};

TEST_F(TheLevelView, EachCodeShowsWhatTheGameMakesOfItAndNothingOldStays) {
    // First a picture under every cell, then the codes drawn over it.
    Open(UniformLevel(16, 2, 'X'));
    view_.DrawAll();
    Open("14,0\r\nBMYOP5Z367aAI0\r\n"); // column 14 stays empty
    view_.DrawAll();
    // "O" brings a walking mushroom into play and "P" a metal duck: they show as such.
    for (const int c : {0, 1, 3, 4}) {
        ExpectPicture(c * kCell, 0, "BMYOP5"[c]);
    }
    // The start shows the player (9 pixels wide) standing in the middle of the sky.
    ExpectSquare(
        2 * kCell, 0,
        [](int i, int j) { return i >= 3 && i < 12 ? PatternPixel(i - 3, 2 * kCell + j) : kCyan; },
        "Y");
    // "5" is the box with its heart mushroom at half size on the sky in the lower right.
    ExpectSquare(
        5 * kCell, 0,
        [](int i, int j) {
            const int h = kCell / 2;
            return i < h || j < h ? PatternPixel(kCell + i, kCell + j)
                                  : PatternPixel(2 * kCell + 2 * (i - h), 9 * kCell + 2 * (j - h));
        },
        "5");
    // The flag lies on the background, not on the wood panel that was there.
    ExpectSquare(
        6 * kCell, 0,
        [](int, int j) { return j < test::kFlagInkTop ? kCyan : kCyan & test::kFlagInk; }, "Z");
    // "3": lava with the jumper over it wherever the jumper is not white.
    const SheetAt lava = kPictures.at('1');
    ExpectSquare(
        7 * kCell, 0,
        [&](int i, int j) {
            return j < test::kJumperWhiteRows
                       ? PatternPixel(lava.x + i, lava.y + j)
                       : PatternPixel(test::kJumperX + i, test::kJumperY + j);
        },
        "3");
    ExpectPicture(8 * kCell, 0, '6');
    ExpectPicture(9 * kCell, 0, '7');
    ExpectColour(10 * kCell, 0, kCyan); // "a" is no code
    ExpectColour(11 * kCell, 0, kCyan);
    ExpectPicture(12 * kCell, 0, 'I');
    ExpectPicture(13 * kCell, 0, '0');
    ExpectColour(14 * kCell, 0, kCyan);       // the empty cell
    ExpectColour(15 * kCell, 0, kEdgeColour); // beyond the grid: its edge shows
    ExpectColour(0, kCell, kEdgeColour);
}

TEST_F(TheLevelView, TheFlagOverTheBackgroundShowsOnCyan) {
    model_.ChoosePalette(25);
    view_.DrawAll();
    tools_.MouseDown(3 * kCell + 1, 2 * kCell + 1);
    // Inside the outline the AND of the flag and cyan.
    for (int j = 1; j < kCell; ++j) {
        for (int i = 1; i < kCell; ++i) {
            const Pixel want = j < test::kFlagInkTop ? kCyan : (kCyan & test::kFlagInk);
            ASSERT_EQ(At(3 * kCell + i, 2 * kCell + j), want) << i << ", " << j;
        }
    }
}

TEST_F(TheLevelView, DrawAllDrawsNothingUntilReady) {
    EditorModel fresh(FolderText(dir_));
    LevelView view(fresh, test::PatternSheet());
    fresh.ChoosePalette(1);
    fresh.Paint(Int16(0), Int16(0));
    view.DrawAll();
    EXPECT_EQ(view.Pixels(), PixelSurface(LevelView::kWidth, LevelView::kHeight, kCyan));
    fresh.SetReady();
    view.DrawAll();
    EXPECT_EQ(view.Pixels().At(0, 0), PatternPixel(0, 0));
}

TEST_F(TheLevelView, TheScrolledViewShowsTheGridFromTheScrollValues) {
    const char codes[] = {'B', 'C', 'H', 'Q', 'X'};
    std::string text = "59,39\r\n";
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 60; ++c) {
            text += codes[(c + 2 * r) % 5];
        }
        text += "\r\n";
    }
    Open(text);
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Horizontal, 41));
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Vertical, 26));
    view_.DrawAll();
    // 19 columns touch the view, the last in part; the last row, 39, is the 14th in view and
    // below it the level's edge.
    ExpectColour(0, 14 * kCell, kEdgeColour);
    for (int vr = 0; vr < 14; ++vr) {
        for (int vc = 0; vc < 19; ++vc) {
            ExpectPicture(vc * kCell, vr * kCell, codes[(vc + 41 + 2 * (vr + 26)) % 5]);
        }
    }
}

TEST_F(TheLevelView, AClickPaintsAndOutlinesSeventeenPixels) {
    Open(UniformLevel(22, 16, 'A'));
    view_.DrawAll();
    model_.ChoosePalette(1);
    tools_.MouseDown(20.5, 40.2);
    EXPECT_EQ(model_.Cells().CellText(1, 2), "B");
    for (int j = 0; j <= kCell; ++j) {
        for (int i = 0; i <= kCell; ++i) {
            const int x = kCell + i;
            const int y = 2 * kCell + j;
            const bool border = i == 0 || j == 0 || i == kCell || j == kCell;
            const Pixel inside = i < kCell && j < kCell ? PatternPixel(i, j) : kCyan;
            ASSERT_EQ(At(x, y), border ? kRed : inside) << x << "," << y;
        }
    }
    EXPECT_EQ(At(2 * kCell + 1, 2 * kCell), kCyan) << "the outline ends at 17";
}

TEST_F(TheLevelView, MovingWithoutAButtonLeavesNoTrailWhenScrolled) {
    std::string text = "39,29\r\n";
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 40; ++c) {
            text += (c + r) % 3 == 0 ? 'A' : 'C';
        }
        text += "\r\n";
    }
    Open(text);
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Horizontal, 3));
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Vertical, 2));
    view_.DrawAll();
    const PixelSurface clean = view_.Pixels();
    const double path[][2] = {{5, 5}, {21, 5}, {40, 20}, {70, 60}, {70, 61}, {300, 236}, {9, 200}};
    for (const auto& p : path) {
        tools_.MouseMove(0, p[0], p[1]);
    }
    PixelSurface expected = clean;
    expected.Outline(0, 12 * kCell, 15, 12 * kCell + 15, kRed);
    EXPECT_EQ(view_.Pixels(), expected);
    EXPECT_EQ(model_.HoverX(), 0);
    EXPECT_EQ(model_.HoverY(), 12);
    EXPECT_FALSE(model_.HasUnsavedChanges());
}

TEST_F(TheLevelView, OnlyALeftDragPaintsAndItDrawsNoOutline) {
    Open(UniformLevel(22, 16, 'A'));
    view_.DrawAll();
    model_.ChoosePalette(1);
    tools_.MouseMove(kRightButton, 40, 40);
    tools_.MouseMove(kLeftButton | kMiddleButton, 56, 40);
    EXPECT_EQ(model_.Cells().CellText(2, 2), "A");
    EXPECT_EQ(model_.Cells().CellText(3, 2), "A");
    EXPECT_EQ(model_.HoverX(), 3) << "the other drags carry the highlight";
    tools_.MouseMove(kLeftButton, 90, 100);
    EXPECT_EQ(model_.Cells().CellText(5, 6), "B");
    ExpectPicture(5 * kCell, 6 * kCell, 'B');
    EXPECT_EQ(model_.HoverX(), 3) << "a left drag leaves the highlight";
    // A click with the right button paints.
    tools_.MouseDown(8 * kCell, 8 * kCell);
    EXPECT_EQ(model_.Cells().CellText(8, 8), "B");
}

TEST_F(TheLevelView, ClicksBeyondTheGridOrTheViewChangeNothingAlsoWhenScrolledDown) {
    Open(UniformLevel(22, 20, 'C'));
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Vertical, 6)); // rows 6 to 19 in view
    view_.DrawAll();
    const PixelSurface before = view_.Pixels();
    model_.ChoosePalette(1);
    tools_.MouseDown(30, 14 * kCell + 3); // below row 19
    tools_.MouseDown(-1, 10);
    tools_.MouseDown(19 * kCell, 10); // column 19 is in the grid but right of the view
    tools_.MouseUp(0);
    EXPECT_EQ(view_.Pixels(), before);
    EXPECT_FALSE(model_.HasUnsavedChanges());
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Horizontal, 4)); // columns 4 to 21
    tools_.MouseDown(17 * kCell + 15.9, 13 * kCell + 15.9);        // the last cell
    EXPECT_EQ(model_.Cells().CellText(21, 19), "B");
}

TEST_F(TheLevelView, CellsThatLeftTheGridAreErasedAtOnceAndARepaintTakesTheHighlight) {
    Open(UniformLevel(10, 5, 'B'));
    view_.DrawAll();
    ASSERT_TRUE(model_.RemoveColumn());
    ASSERT_TRUE(model_.RemoveRow());
    view_.DrawAll();
    tools_.MouseMove(0, 5, 5);
    ExpectPicture(8 * kCell, 0, 'B');
    ExpectColour(9 * kCell, 0, kEdgeColour);
    ExpectColour(12 * kCell, 0, kEdgeColour); // a narrow grid shows its edge beside it
    ExpectColour(0, 4 * kCell, kEdgeColour);
    EXPECT_EQ(At(0, 0), kRed);

    view_.Repaint({8 * kCell, 0, LevelView::kWidth, LevelView::kHeight});
    EXPECT_EQ(At(0, 0), kRed) << "outside the repainted area";
    view_.Repaint(view_.Pixels().Bounds());
    ExpectPicture(0, 0, 'B'); // the highlight is gone
}

TEST_F(TheLevelView, EveryDrawingOutsideARepaintIsReported) {
    std::vector<PixelRect> drawn;
    view_.SetDrawnListener([&drawn](const PixelRect& r) { drawn.push_back(r); });
    view_.DrawAll();
    tools_.MouseDown(300, 100); // view cell (18, 6): its outline is clipped at the right edge
    tools_.MouseMove(0, 17, 17);
    model_.ChoosePalette(29);
    tools_.MouseDown(17, 17);
    view_.Repaint({0, 0, 50, 50});
    const std::vector<PixelRect> expected = {
        {0, 0, 301, 237},
        // The click at (300, 100): the cell (the empty text, drawn as the background), clipped
        // at the right edge, then its outline.
        {288, 96, 301, 112},
        {288, 96, 301, 113},
        // The move redrew the old highlight's cell (0, 0) and outlined (1, 1).
        {0, 0, 16, 16},
        {16, 16, 32, 32},
        // "3" at (1, 1) and its outline; the repaint reports nothing.
        {16, 16, 32, 32},
        {16, 16, 33, 33},
    };
    EXPECT_EQ(drawn, expected);
}

TEST_F(TheLevelView, RedLinesMarkWhereTheGameCannotPlayAndTheTooltipSaysSo) {
    // 1100 columns: the player stops at column 1014, a spawner past 1004 fails the game.
    std::string text = "1099,1\r\n";
    for (int r = 0; r < 2; ++r) {
        std::string row(1100, 'B');
        row[1010] = 'N';
        text += row + "\r\n";
    }
    Open(text);
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Horizontal, 1000));
    view_.DrawAll();
    const int spawnerLine = (1005 - 1000) * kCell;
    const int playerLine = (1015 - 1000) * kCell;
    for (int y = 0; y < 2 * kCell; ++y) {
        for (int x = 0; x < 2; ++x) {
            ASSERT_EQ(At(playerLine + x, y), kRed) << x << "," << y;
            ASSERT_EQ(At(spawnerLine + x, y) == kRed, (y / 4) % 2 == 0) << "dashed " << y;
        }
    }
    ExpectPicture(playerLine - kCell, 0, 'B');
    EXPECT_EQ(At(playerLine + 2, 5), PatternPixel(2, 5)) << "two pixels wide";
    EXPECT_EQ(*view_.CellHint(playerLine - 1, 3), "(1014, 0) B Metall blokk, level 1100 x 2");
    EXPECT_EQ(*view_.CellHint(playerLine + 1, 3),
              "(1015, 0) B Metall blokk, level 1100 x 2, past column 1014: the player cannot "
              "get there");
    EXPECT_EQ(*view_.CellHint((1010 - 1000) * kCell, 3),
              "(1010, 0) N Setter inn en and, level 1100 x 2, a spawner past column 1004 fails "
              "the game");

    // 1030 rows: the game's first picture fails; the line lies under row 1023.
    Open(UniformLevel(3, 1030, 'C'));
    ASSERT_TRUE(model_.SetScrollValue(ScrollAxis::Vertical, 1016));
    view_.DrawAll();
    EXPECT_EQ(At(5, (1024 - 1016) * kCell), kRed);
    EXPECT_EQ(At(5, (1024 - 1016) * kCell - 1), PatternPixel(16 + 5, 15));
    EXPECT_NE(view_.CellHint(5, 5)->find(", too tall for the game"), std::string::npos);
    // A level the game plays to its end has no line and no warning.
    Open(UniformLevel(30, 20, 'C'));
    view_.DrawAll();
    EXPECT_EQ(*view_.CellHint(5, 5), "(0, 0) C Jord, level 30 x 20");
}

} // namespace
} // namespace plimbo::test
