// The cell hook of a level read: which cells it sees, when, and what a failure around it leaves;
// and the same read over bytes read from the file before.
#include "level/LevelFile.h"
#include "tests/level/GridRows.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plimbo {
namespace {

using test::RowText;
using test::TempDir;

CellByteSet Bytes(std::string_view watched) {
    CellByteSet set{};
    for (const char c : watched) {
        set[static_cast<std::uint8_t>(c)] = true;
    }
    return set;
}

struct Seen {
    int col;
    int row;
    char cell;
    bool nextUnstored; // the cell right of it was still empty when the hook ran
    friend bool operator==(const Seen&, const Seen&) = default;
};

TEST(LevelReadHook, SeesOnlyItsBytesInReadingOrderBeforeTheRestOfTheRow) {
    std::vector<Seen> seen;
    const CellHook hook{Bytes("Y3"), [&](Grid& grid, Int16 col, Int16 row) {
                            const int c = col.Value();
                            const int r = row.Value();
                            const bool last = c == grid.GridSize(0).Value();
                            seen.push_back({c, r, static_cast<char>(grid.Cells(c, r)),
                                            last || grid.IsEmpty(c + 1, r)});
                            if (grid.Cells(c, r) == 'Y') {
                                grid.SetCell(c, r, 'A');
                            }
                        }};
    Grid g;
    // Watched bytes first and last in a row, side by side, beside lower case, NUL and a short row.
    constexpr char kLevel[] = "4,2\r\nY3AB3\r\nA\0YyY\r\n3\r\n";
    ParseLevel(std::string_view(kLevel, sizeof kLevel - 1), g, hook);
    const std::vector<Seen> expected = {
        {0, 0, 'Y', true}, {1, 0, '3', true}, {4, 0, '3', true},
        {2, 1, 'Y', true}, {4, 1, 'Y', true}, {0, 2, '3', true},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(RowText(g, 0), "A3AB3"); // what the hook rewrote stays rewritten
    EXPECT_EQ(RowText(g, 1), "A.AyA");
    EXPECT_EQ(RowText(g, 2), "3....");
}

TEST(LevelReadHook, StoresTheSameGridAsAReadWithoutOne) {
    // Rows of every byte value over more than one read chunk, so rows are split between reads.
    std::mt19937 random(25);
    const int lastCol = kMaxGridIndex;
    const int lastRow = 40;
    std::string bytes = std::to_string(lastCol) + "," + std::to_string(lastRow) + "\r\n";
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            char b = static_cast<char>(random() % 256);
            bytes += (b == '\r' || b == '\n') ? 'Y' : b;
        }
        bytes += "\r\n";
    }
    TempDir dir;
    test::WriteBytes(dir.File("big.dat"), bytes);
    Grid plain;
    ReadLevel(dir.File("big.dat"), plain);

    const std::string watched = "YNOP3\xff";
    std::vector<std::pair<int, int>> expected;
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            if (watched.find(static_cast<char>(plain.Cells(c, r))) != std::string::npos) {
                expected.emplace_back(c, r);
            }
        }
    }
    ASSERT_GT(expected.size(), 1000u);
    std::vector<std::pair<int, int>> seen;
    Grid hooked;
    ReadLevel(dir.File("big.dat"), hooked, {Bytes(watched), [&](Grid&, Int16 c, Int16 r) {
                                                seen.emplace_back(c.Value(), r.Value());
                                            }});
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(hooked == plain);

    Grid watchingNothing;
    ReadLevel(dir.File("big.dat"), watchingNothing,
              {CellByteSet{}, [&](Grid&, Int16, Int16) { ADD_FAILURE() << "called"; }});
    EXPECT_TRUE(watchingNothing == plain);
}

struct Outcome {
    int number = 0;
    int line = 0;
    std::string path;
    std::vector<std::string> rows;
    int calls = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// From the file (ReadLevel), or from its bytes read before (ParseLevelFile).
enum class From { File, Bytes };

Outcome Read(const std::string& bytes, bool hooked, bool throwing, From from = From::File) {
    TempDir dir;
    test::WriteBytes(dir.File("Level1.dat"), bytes);
    Outcome out;
    Grid g;
    const CellHook hook{Bytes("Y"), [&](Grid& grid, Int16 c, Int16 r) {
                            ++out.calls;
                            if (throwing) {
                                ThrowOverflow();
                            }
                            grid.SetCell(c.Value(), r.Value(), 'A');
                        }};
    try {
        if (from == From::File) {
            ReadLevel(dir.File("Level1.dat"), g, hooked ? hook : CellHook{});
        } else {
            ParseLevelFile(dir.File("Level1.dat"), bytes, g, hooked ? hook : CellHook{});
        }
    } catch (const RuntimeFailure& e) {
        out.number = e.Number();
        out.line = e.Line();
        out.path = e.Path() == dir.File("Level1.dat") ? "the file" : e.Path();
    }
    for (int r = 0; r < g.Rows(); ++r) {
        out.rows.push_back(RowText(g, r));
    }
    return out;
}

TEST(LevelReadHook, FailuresAroundAWatchedCell) {
    // A row too long after a watched cell fails as without the hook, on the same line, and
    // keeps what was stored before it.
    const std::string tooLong = "2,1\r\nBBB\r\nBYBBB\r\n";
    const Outcome plain = Read(tooLong, false, false);
    const Outcome hooked = Read(tooLong, true, false);
    EXPECT_EQ(plain.number, 9);
    EXPECT_EQ(plain.line, 3);
    EXPECT_EQ(plain.rows, (std::vector<std::string>{"BBB", "BYB"}));
    EXPECT_EQ(hooked.number, plain.number);
    EXPECT_EQ(hooked.line, plain.line);
    EXPECT_EQ(hooked.rows, (std::vector<std::string>{"BBB", "BAB"}));
    EXPECT_EQ(hooked.calls, 1);

    // A hook that fails stops the read at its cell: the row's later cells are not stored and
    // no later watched cell is seen.
    const Outcome thrown = Read("3,2\r\nBBBB\r\nBYBY\r\nYYYY\r\n", true, true);
    EXPECT_EQ(thrown.number, 6);
    EXPECT_EQ(thrown.line, 3);
    EXPECT_EQ(thrown.rows, (std::vector<std::string>{"BBBB", "BY..", "...."}));
    EXPECT_EQ(thrown.calls, 1);
}

TEST(LevelReadHook, BytesReadBeforeGiveWhatTheFileGives) {
    const std::vector<std::string> files = {
        "4,2\r\nY3AB3\r\nAAYyY\r\n3\r\n", // a good one
        "2,1\r\nBBB\r\nBYBBB\r\n",           // a row too long after a watched cell
        "3,2\r\nBBBB\r\nBYBY\r\nYYYY\r\n",  // the hook fails there when told to
        "3",                                    // a header cut short
        "3,x\r\n",                              // a header value that is no number
        "2,1\r\nBB\r\nBB\r\nB\r\n",            // a line past the last row
    };
    for (const std::string& file : files) {
        for (const bool throwing : {false, true}) {
            const Outcome read = Read(file, true, throwing, From::File);
            EXPECT_EQ(Read(file, true, throwing, From::Bytes), read) << file;
            EXPECT_EQ(Read(file, false, false, From::Bytes), Read(file, false, false)) << file;
        }
    }
    EXPECT_EQ(Read(files[1], true, false, From::Bytes).path, "the file");
}

} // namespace
} // namespace plimbo
