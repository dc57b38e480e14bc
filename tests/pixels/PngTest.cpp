// PNG files with alpha (the launcher icons), read back by ImageMagick.
#include "pixels/PngFile.h"

#include "tests/desktop/ChildProcess.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

using namespace std::chrono_literals;

TEST(PngWriter, ImageMagickReadsBackEveryPixelAndItsAlpha) {
    // Big enough for more than one stored deflate block (65535 bytes each).
    Surface icon(130, 130);
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const auto v = static_cast<std::uint32_t>(i);
        icon.pixels[i] = i % 7 == 0 ? 0u : (0xFF000000u | (v * 2654435761u >> 8));
    }
    test::TempDir dir;
    ASSERT_TRUE(WritePngFile(dir.File("icon.png"), icon, PngPixels::Rgba));
    ASSERT_EQ(test::RunTool({"convert", dir.File("icon.png"), "rgba:" + dir.File("icon.rgba")}, {},
                            dir.File("convert.txt"), 30s),
              0)
        << test::ReadBytes(dir.File("convert.txt"));
    const std::string rgba = test::ReadBytes(dir.File("icon.rgba"));
    ASSERT_EQ(rgba.size(), icon.pixels.size() * 4);
    int wrong = 0;
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const std::uint32_t p = icon.pixels[i];
        const auto byte = [&](int k) { return static_cast<std::uint8_t>(rgba[4 * i + k]); };
        const std::uint32_t back = (static_cast<std::uint32_t>(byte(3)) << 24) | (byte(0) << 16) |
                                   (byte(1) << 8) | byte(2);
        // A fully transparent pixel's colour does not matter.
        wrong += (p >> 24) == 0 ? (byte(3) != 0) : (back != p);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, UnwritablePathIsReported) {
    EXPECT_FALSE(WritePngFile("/nonexistent-folder/icon.png", Surface(1, 1), PngPixels::Rgba));
}

} // namespace
} // namespace plimbo
