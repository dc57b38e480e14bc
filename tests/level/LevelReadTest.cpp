// Reading level files: header rules, row rules, line ends, failures and what survives them.
#include "tests/level/TempDir.h"
#include "level/LevelFile.h"
#include "tests/level/GridRows.h"
#include "level/LevelParser.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace plimbo {
namespace {

using test::RowText;
using test::TempDir;

// The failure number a parse ends in, 0 for none.
int ParseFailure(const std::string& bytes, Grid& grid) {
    try {
        ParseLevel(bytes, grid);
        return 0;
    } catch (const RuntimeFailure& e) {
        return e.Number();
    }
}

int ParseFailure(const std::string& bytes) {
    Grid grid;
    return ParseFailure(bytes, grid);
}

TEST(LevelRead, WorkedExample) {
    Grid g;
    ReadLevel(std::string(PLIMBO_LEVEL_DATA) + "/worked_example.dat", g);
    EXPECT_EQ(g.GridSize(0).Value(), 4);
    EXPECT_EQ(g.GridSize(1).Value(), 2);
    EXPECT_EQ(RowText(g, 0), "AAAAA");
    EXPECT_EQ(RowText(g, 1), "AYAIZ");
    EXPECT_EQ(RowText(g, 2), "BBBBB");
}

TEST(LevelRead, HeaderValues) {
    struct Case {
        const char* bytes;
        int failure;
    };
    const Case cases[] = {
        {"4,2\r\n", 0},
        {" 4\t,  2 \r\n", 0}, // blanks and tabs around values are dropped
        {"0,0\r\n", 0},
        {"40000,2\r\n", 6}, // outside 16 bits
        {"4,-32769\r\n", 6},
        {"99999999999999999999,1\r\n", 6},
        {"0000000000000019,1\r\n", 0}, // leading zeros do not count toward the length
        {"-0000000000019,1\r\n", 9},
        {"00000000000000000000040000,1\r\n", 6},
        {"4,0000000000000000000000002\r\n", 0},
        {"-1,2\r\n", 9}, // no grid has a negative size
        {"4,-1\r\n", 9},
        {"x,2\r\n", 13}, // not a decimal integer
        {"4,2x\r\n", 13},
        {"4 4,2\r\n", 13},
        {"+4,2\r\n", 13},
        {",2\r\n", 13},
        {"-,2\r\n", 13},
        {"x,40000\r\n", 13}, // the first value fails first
        {"2048,0\r\n", 7},   // too large to show or play: refused before any grid
        {"0,32767\r\n", 7},
        {"2047,2047\r\n", 0},
        {"", 62}, // nothing to read
        {"4\r\n", 62},
        {"4,", 62},
        {"4,2", 0}, // a header without its line end still reads
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFailure(c.bytes), c.failure) << '"' << c.bytes << '"';
    }
}

TEST(LevelRead, LeadingZerosReadAsTheValue) {
    Grid g;
    ParseLevel("0000000000000019,00000000000000000003\r\n", g);
    EXPECT_EQ(g.GridSize(0).Value(), 19);
    EXPECT_EQ(g.GridSize(1).Value(), 3);
}

TEST(LevelRead, BadHeaderCharacterFailsBeforeTheLineEnds) {
    // A stream that never sends a line end must not be read to its end.
    using namespace std::string_view_literals;
    for (const std::string_view bytes : {"x"sv, "4,2x"sv, "4 4"sv, "--"sv, "4,\0"sv}) {
        Grid g;
        LevelParser parser(g, {});
        EXPECT_THROW(parser.Feed(bytes.data(), bytes.size()), RuntimeFailure) << bytes;
    }
}

TEST(LevelRead, HeaderOnlyGivesEmptyGrid) {
    Grid g;
    ParseLevel("2,1\r\n", g);
    EXPECT_EQ(g.Columns(), 3);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(RowText(g, 0), "...");
    EXPECT_EQ(RowText(g, 1), "...");
}

TEST(LevelRead, ShortAndMissingRowsStayEmpty) {
    Grid g;
    ParseLevel("3,2\r\nAB\r\n\r\n", g);
    EXPECT_EQ(RowText(g, 0), "AB..");
    EXPECT_EQ(RowText(g, 1), "....");
    EXPECT_EQ(RowText(g, 2), "....");
}

TEST(LevelRead, CharacterPastLastColumnFailsAtThatCharacter) {
    Grid g;
    EXPECT_EQ(ParseFailure("2,1\r\nBCDE\r\nBB\r\n", g), 9); // W + 2 characters
    EXPECT_EQ(RowText(g, 0), "BCD");                            // stored before the failure
    EXPECT_EQ(RowText(g, 1), "...");
}

TEST(LevelRead, LinesPastLastRow) {
    Grid g;
    EXPECT_EQ(ParseFailure("1,1\r\nAB\r\nCD\r\nEF\r\n", g), 9); // H + 2 non-empty lines
    EXPECT_EQ(RowText(g, 1), "CD");
    EXPECT_EQ(ParseFailure("1,1\r\nAB\r\nCD\r\n\r\n\r\n\r\n"), 0); // trailing empty lines
    EXPECT_EQ(ParseFailure("1,1\r\n\r\n\r\n\r\nX\r\n"), 9);
}

TEST(LevelRead, HeaderLargerThanTheRows) {
    // 22,16 over 22-character rows and 16 row lines: column 22 and row 16 stay empty.
    std::string bytes = "22,16\r\n";
    for (int r = 0; r < 16; ++r) {
        bytes += std::string(22, 'C') + "\r\n";
    }
    Grid g;
    ParseLevel(bytes, g);
    EXPECT_EQ(g.Columns(), 23);
    EXPECT_EQ(g.Rows(), 17);
    for (int r = 0; r < 16; ++r) {
        EXPECT_TRUE(g.IsEmpty(22, r));
        EXPECT_EQ(g.Cells(21, r), 'C');
    }
    EXPECT_EQ(RowText(g, 16), std::string(23, '.'));
}

TEST(LevelRead, CharactersAreStoredAsTheyAre) {
    Grid g;
    ParseLevel("3,0\r\naZ9~\r\n", g);
    EXPECT_EQ(RowText(g, 0), "aZ9~");
    ParseLevel(std::string("1,0\r\nA\0\r\n", 8), g); // a NUL byte reads as an empty cell
    EXPECT_EQ(RowText(g, 0), "A.");
}

TEST(LevelRead, LoneLineFeedsAndCarriageReturnsEndLines) {
    for (const char* bytes :
         {"1,1\nAB\nCD\n", "1,1\rAB\rCD\r", "1,1\r\nAB\nCD\r", "1,1\nAB\r\nCD"}) {
        Grid g;
        ParseLevel(bytes, g);
        EXPECT_EQ(RowText(g, 0), "AB") << bytes;
        EXPECT_EQ(RowText(g, 1), "CD") << bytes;
    }
    // CR CR is two line ends: an empty row between.
    Grid g;
    ParseLevel("1,2\r\rAB\r\n", g);
    EXPECT_EQ(RowText(g, 0), "..");
    EXPECT_EQ(RowText(g, 1), "AB");
}

TEST(LevelRead, HeaderFailureLeavesTheGridAsItWas) {
    Grid g;
    ParseLevel("1,0\r\nBB\r\n", g);
    EXPECT_EQ(ParseFailure("x,1\r\n", g), 13);
    EXPECT_EQ(ParseFailure("5000,1\r\n", g), 7);
    EXPECT_EQ(RowText(g, 0), "BB");
}

TEST(LevelRead, FileFailures) {
    TempDir dir;
    Grid g;
    auto failure = [&](const std::string& path) {
        try {
            ReadLevel(path, g);
            return 0;
        } catch (const RuntimeFailure& e) {
            return e.Number();
        }
    };
    EXPECT_EQ(failure(dir.File("Level9.dat")), 53);
    EXPECT_EQ(failure(dir.File("missing/Level1.dat")), 53);
    EXPECT_EQ(failure(dir.Path().string()), 75); // a folder exists but is not a file
    if (::geteuid() != 0) {
        test::WriteBytes(dir.File("locked.dat"), "0,0\r\nA\r\n");
        ::chmod(dir.File("locked.dat").c_str(), 0);
        EXPECT_EQ(failure(dir.File("locked.dat")), 75);
    }
}

TEST(LevelRead, NonRegularFilesAreRefusedWithoutBlocking) {
    // Before, the FIFO blocked in open and /dev/zero was read for ever; the alarm ends the
    // test process instead of hanging the suite if that comes back.
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.dat"));
    std::filesystem::create_directory(dir.File("folder.dat"));
    ::alarm(20);
    for (const char* name : {"fifo.dat", "zero.dat", "folder.dat"}) {
        Grid g;
        try {
            ReadLevel(dir.File(name), g);
            ADD_FAILURE() << name << " was read";
        } catch (const RuntimeFailure& e) {
            EXPECT_EQ(e.Number(), 75) << name;
            EXPECT_EQ(e.Text(), "Path/File access error");
            EXPECT_EQ(e.Detail(), dir.File(name) + ": Not a regular file");
        }
    }
    ::alarm(0);
}

TEST(LevelRead, FileFailuresCarryPathAndReason) {
    TempDir dir;
    Grid g;
    try {
        ReadLevel(dir.File("Level9.dat"), g);
        ADD_FAILURE();
    } catch (const RuntimeFailure& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Text(), "File not found");
        EXPECT_EQ(e.Path(), dir.File("Level9.dat"));
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
}

TEST(LevelRead, LargeFileReadsInChunks) {
    // Rows far longer than the read buffer, and more trailing blank lines than 16 bits count.
    const int w = 2047;
    std::string bytes = std::to_string(w) + ",1\r\n" + std::string(w + 1, 'Q') + "\r\n" +
                        std::string(w + 1, 'B') + std::string(70000, '\n');
    TempDir dir;
    test::WriteBytes(dir.File("big.dat"), bytes);
    Grid g;
    ReadLevel(dir.File("big.dat"), g);
    EXPECT_EQ(g.Cells(w, 0), 'Q');
    EXPECT_EQ(g.Cells(0, 1), 'B');
    EXPECT_EQ(g.Cells(w, 1), 'B');
}

} // namespace
} // namespace plimbo
