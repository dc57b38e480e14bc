// The sheets at start-up: a missing, damaged or absurd sheet ends the program with status 1
// and a line that says what is wrong and where, before the menu.
#include "tests/game/Runner.h"
#include "pixels/BmpFile.h"

#include <gtest/gtest.h>

namespace plimbo::test {
namespace {

constexpr int kStartupFailure = 1;

std::string Bytes(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// A BMP header that claims `width` x `height` (negative: top-down) and holds no pixels.
std::string EmptyHeader(std::int32_t width, std::int32_t height) {
    std::string b = Bytes(EncodeBmp(Surface(1, 1))).substr(0, 54);
    for (int i = 0; i < 4; ++i) {
        b[18 + i] = static_cast<char>(static_cast<std::uint32_t>(width) >> (8 * i));
        b[22 + i] = static_cast<char>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    return b;
}

TEST(StartupSheets, AnUnusableSheetStopsTheStartSayingWhatAndWhere) {
    const std::string tiles = Bytes(EncodeBmp(Surface(kGameSheetWidth, kGameSheetHeight)));
    const struct {
        const char* what;
        const char* file; // written with `bytes`, or removed when `bytes` is empty
        std::string bytes;
        std::string wanted; // in stderr; DIR stands for the game folder
    } cases[] = {
        {"missing", kTileSheetFile, "", "Ting.bmp not found in DIR"},
        {"30000 x 30000 in 54 bytes", kTileSheetFile, EmptyHeader(30000, 30000),
         "30000 x 30000 pixels, more than"},
        {"top-down 30000 x 30000", kTileSheetFile, EmptyHeader(30000, -30000),
         "30000 x 30000 pixels, more than"},
        {"cut short", kTileSheetFile, tiles.substr(0, tiles.size() / 2),
         "pixel data shorter than the header says"},
        {"far too high a coin strip", kCoinSheetFile, Bytes(EncodeBmp(Surface(288, 200))),
         "Ani.bmp\" is 288 x 200 pixels; the sheet is 288 x 32"},
    };
    for (const auto& c : cases) {
        GameDir dir;
        dir.Level(1, {"AAA", "BBB"});
        if (c.bytes.empty()) {
            std::remove(dir.File(c.file).c_str());
        } else {
            WriteBytes(dir.File(c.file), c.bytes);
        }
        const RunResult r = RunPlimbo(dir, "0 Return\n", 5);
        EXPECT_EQ(r.status, kStartupFailure) << c.what;
        std::string wanted = c.wanted;
        if (const auto at = wanted.find("DIR"); at != std::string::npos) {
            wanted.replace(at, 3, dir.Path());
        }
        EXPECT_NE(r.err.find(wanted), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(r.All("menu").empty()) << c.what;
    }
}

TEST(StartupSheets, AWrongGameFolderIsNamed) {
    GameDir dir;
    const RunResult r = RunPlimbo(dir, "0 Return\n", 5, {"--game-dir", dir.Path() + "/nope"});
    EXPECT_EQ(r.status, kStartupFailure);
    EXPECT_NE(r.err.find("Ting.bmp not found in " + dir.Path() + "/nope (no such folder)"),
              std::string::npos)
        << r.err;
}

} // namespace
} // namespace plimbo::test
