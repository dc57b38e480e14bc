// BMP files in and out: the layouts the reader takes, and every damaged file refused before it
// can cost memory or time.
#include "pixels/BmpFile.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimbo::test {
namespace {

constexpr BmpLimits kLimits{64, 64};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A BMP as a paint program might write it: `height` negative for top-down, `bits` 24 or 32,
// compression 3 with the usual masks after the header. Pixel (x, y) is Colour(x, y).
struct BmpSpec {
    int width = 3;
    int height = 2;
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t redMask = 0x00FF0000;
};

std::uint32_t Colour(int x, int y) {
    return 0x00102030u + static_cast<std::uint32_t>(x) * 0x00010000u +
           static_cast<std::uint32_t>(y) * 0x00000100u;
}

std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
    const int rows = s.height < 0 ? -s.height : s.height;
    const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * (s.bits / 8) + 3) / 4 * 4;
    const std::uint32_t masks = s.compression == 3 ? 12 : 0;
    const std::uint32_t offset = 54 + masks;
    std::vector<std::uint8_t> out{'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(offset + rowBytes * rows));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(s.width));
    Put32(out, static_cast<std::uint32_t>(s.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(s.bits));
    Put32(out, s.compression);
    for (int i = 0; i < 5; ++i) {
        Put32(out, 0);
    }
    if (masks != 0) {
        Put32(out, s.redMask);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
    }
    for (int row = 0; row < rows; ++row) {
        const int y = s.height < 0 ? row : rows - 1 - row;
        const std::size_t start = out.size();
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t c = Colour(x, y);
            out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            if (s.bits == 32) {
                out.push_back(0x80); // alpha, dropped
            }
        }
        out.resize(start + rowBytes, 0);
    }
    return out;
}

TEST(BmpRead, TakesTwentyFourAndThirtyTwoBitsBottomUpAndTopDown) {
    const BmpSpec cases[] = {
        {3, 2, 24, 0},  {3, -2, 24, 0}, {5, 3, 32, 0},
        {5, -3, 32, 0}, {2, 2, 32, 3},  {1, 1, 24, 0},
    };
    for (const BmpSpec& c : cases) {
        const BmpRead r = DecodeBmp(MakeBmp(c), kLimits);
        ASSERT_TRUE(r) << c.width << "x" << c.height << "@" << c.bits << ": " << r.reason;
        ASSERT_EQ(r.picture.width, c.width);
        ASSERT_EQ(r.picture.height, std::abs(c.height));
        for (int y = 0; y < r.picture.height; ++y) {
            for (int x = 0; x < r.picture.width; ++x) {
                EXPECT_EQ(r.picture.At(x, y), Colour(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(BmpRead, WhatItWritesItReadsBack) {
    Surface s(7, 5); // rows of 21 bytes, padded to 24
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            s.At(x, y) = Colour(x, y);
        }
    }
    s.At(0, 0) = 0x00FFFFFF;
    s.At(1, 0) = 0x00FFFFFE;
    const BmpRead r = DecodeBmp(EncodeBmp(s), kLimits);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.picture.pixels, s.pixels);
}

TEST(BmpRead, DamagedOrOddHeadersAreRefusedBeforeAnyPixelIsRead) {
    auto huge = MakeBmp({1, 1, 24, 0});
    auto withSize = [](std::vector<std::uint8_t> b, std::int32_t w, std::int32_t h) {
        for (int i = 0; i < 4; ++i) {
            b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
            b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (8 * i));
        }
        return b;
    };
    auto cut = MakeBmp({8, 8, 24, 0});
    cut.resize(cut.size() - 1);
    auto badOffset = MakeBmp({3, 2, 24, 0});
    badOffset[10] = 0xFF;
    badOffset[11] = 0xFF;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        BmpError error;
    } cases[] = {
        {"30000 x 30000, no pixels", withSize(huge, 30000, 30000), BmpError::TooLarge},
        {"top-down 30000 x 30000", withSize(huge, 30000, -30000), BmpError::TooLarge},
        {"65 wide", withSize(huge, 65, 1), BmpError::TooLarge},
        {"lowest height", withSize(huge, 1, INT32_MIN), BmpError::NotABitmap},
        {"no width", withSize(huge, 0, 1), BmpError::NotABitmap},
        {"negative width", withSize(huge, -4, 1), BmpError::NotABitmap},
        {"one byte short", cut, BmpError::CutShort},
        {"pixels past the end", badOffset, BmpError::CutShort},
        {"8-bit", MakeBmp({3, 2, 8, 0}), BmpError::Unsupported},
        {"run-length", MakeBmp({3, 2, 24, 1}), BmpError::Unsupported},
        {"odd masks", MakeBmp({3, 2, 32, 3, 0xFF000000}), BmpError::Unsupported},
        {"not BM", std::vector<std::uint8_t>(60, 'x'), BmpError::NotABitmap},
        {"header only", std::vector<std::uint8_t>(huge.begin(), huge.begin() + 30),
         BmpError::NotABitmap},
    };
    for (const auto& c : cases) {
        const BmpRead r = DecodeBmp(c.bytes, kLimits);
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty()) << c.what;
        EXPECT_TRUE(r.picture.pixels.empty()) << c.what;
    }
}

TEST(BmpRead, OnlyARegularFileOfASaneSizeIsRead) {
    TempDir dir;
    const std::string fifo = dir.File("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir.File("big.bmp");
    WriteBytes(big, "BM");
    ASSERT_EQ(::truncate(big.c_str(), 100 * 1024 * 1024), 0); // sparse: costs no disk
    const std::string good = dir.File("good.bmp");
    const auto bytes = MakeBmp({3, 2, 24, 0});
    WriteBytes(good, std::string(bytes.begin(), bytes.end()));
    const struct {
        std::string path;
        BmpError error;
    } cases[] = {
        {fifo, BmpError::NotAFile},           // would block a plain open for ever
        {"/dev/zero", BmpError::NotAFile},    // would read for ever
        {dir.Path().string(), BmpError::NotAFile},
        {dir.File("none.bmp"), BmpError::NotFound},
        {dir.File("none/x.bmp"), BmpError::NotFound},
        {big, BmpError::TooLarge},
        {good, BmpError::None},
    };
    for (const auto& c : cases) {
        const BmpRead r = ReadBmpFile(c.path, kLimits);
        EXPECT_EQ(r.error, c.error) << c.path << ": " << r.reason;
    }
}

TEST(BmpWrite, AFailedWriteIsReported) {
    EXPECT_FALSE(WriteBmpFile("/nonexistent-folder/x.bmp", Surface(2, 2)));
    EXPECT_FALSE(WriteBmpFile("/dev/full", Surface(2, 2)));
}

} // namespace
} // namespace plimbo::test
