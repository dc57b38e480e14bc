// The launcher icons' PNG files, read back by ImageMagick.
#include "game/desktop/PngWriter.h"

#include "ChildProcess.h"
#include "tests/level/TempDir.h"

#include <gtest/gtest.h>

namespace plimbo {
namespace {

using namespace std::chrono_literals;

TEST(PngWriter, ImageMagickReadsBackEveryPixelAndItsAlpha) {
    // Big enough for more than one stored deflate block (65535 bytes each).
    IconImage icon;
    icon.size = 130;
    for (int i = 0; i < icon.size * icon.size; ++i) {
        const auto v = static_cast<std::uint32_t>(i);
        icon.argb.push_back(i % 7 == 0 ? 0u : (0xFF000000u | (v * 2654435761u >> 8)));
    }
    test::TempDir dir;
    ASSERT_TRUE(WritePng(dir.File("icon.png"), icon));
    ASSERT_EQ(test::RunTool({"convert", dir.File("icon.png"), "rgba:" + dir.File("icon.rgba")}, {},
                            dir.File("convert.txt"), 30s),
              0)
        << test::ReadBytes(dir.File("convert.txt"));
    const std::string rgba = test::ReadBytes(dir.File("icon.rgba"));
    ASSERT_EQ(rgba.size(), icon.argb.size() * 4);
    int wrong = 0;
    for (std::size_t i = 0; i < icon.argb.size(); ++i) {
        const std::uint32_t p = icon.argb[i];
        const auto byte = [&](int k) { return static_cast<std::uint8_t>(rgba[4 * i + k]); };
        const std::uint32_t back = (static_cast<std::uint32_t>(byte(3)) << 24) | (byte(0) << 16) |
                                   (byte(1) << 8) | byte(2);
        // A fully transparent pixel's colour does not matter.
        wrong += (p >> 24) == 0 ? (byte(3) != 0) : (back != p);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, UnwritablePathIsReported) {
    IconImage icon{1, {0xFF000000u}};
    EXPECT_FALSE(WritePng("/nonexistent-folder/icon.png", icon));
}

} // namespace
} // namespace plimbo
