// The present path: which renderers count as software, the choice, and the whole-factor copy.
#include "game/platform/sdl/PresentPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

TEST(PresentPath, SoftwareRenderersAndTheChoice) {
    const struct {
        bool sdlSoftware;
        const char* glName;
        bool software;
    } renderers[] = {
        {false, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {false, "softpipe", true},
        {false, "Mesa X11 swrast", true},
        {false, "Software Rasterizer", true},
        {false, "Google SwiftShader", true},
        {true, "software", true},
        {false, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {false, "", false},
    };
    for (const auto& r : renderers) {
        EXPECT_EQ(IsSoftwareRenderer(r.sdlSoftware, r.glName), r.software) << r.glName;
    }
    EXPECT_EQ(ChoosePresentPath(PresentChoice::Auto, true), PresentPath::Surface);
    EXPECT_EQ(ChoosePresentPath(PresentChoice::Auto, false), PresentPath::Gl);
    EXPECT_EQ(ChoosePresentPath(PresentChoice::Gl, true), PresentPath::Gl);
    EXPECT_EQ(ChoosePresentPath(PresentChoice::Surface, false), PresentPath::Surface);
    EXPECT_EQ(ParsePresentChoice("gl"), PresentChoice::Gl);
    EXPECT_EQ(ParsePresentChoice("surface"), PresentChoice::Surface);
    EXPECT_EQ(ParsePresentChoice("auto"), std::nullopt);
}

TEST(PresentPath, RenderNodesShowAGpu) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("plimbo-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(HasGpuRenderNode((dir / "missing").string()));
    std::ofstream(dir / "card0");
    EXPECT_FALSE(HasGpuRenderNode(dir.string())); // a display controller alone draws nothing
    std::ofstream(dir / "renderD128");
    EXPECT_TRUE(HasGpuRenderNode(dir.string()));
    std::filesystem::remove_all(dir);
}

TEST(PresentPath, WholeFactorCopiesAreBlocksAndStayInTheirRows) {
    Surface picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            picture.At(x, y) = static_cast<std::uint32_t>(0x100 * y + x + 1);
        }
    }
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (const int factor : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(factor);
        // Two spare words at the end of every row, which the copy must leave alone.
        const int pitch = 3 * factor + 2;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * 2 * factor), kUntouched);
        CopyScaled(picture, factor, out.data(), pitch);
        for (int y = 0; y < 2 * factor; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t want =
                    x < 3 * factor ? picture.At(x / factor, y / factor) : kUntouched;
                ASSERT_EQ(out[static_cast<std::size_t>(y * pitch + x)], want) << x << "," << y;
            }
        }
    }
}

TEST(PresentPath, OnlyChangedRowsAreCopiedAgain) {
    Surface picture(4, 5, 0x00112233);
    Surface shown; // nothing shown yet: every row is copied
    constexpr int kFactor = 2;
    constexpr int kPitch = 4 * kFactor;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kPitch * 5 * kFactor), 0);
    EXPECT_EQ(CopyScaledChanges(picture, shown, kFactor, out.data(), kPitch), (RowBand{0, 5}));
    EXPECT_EQ(shown.pixels, picture.pixels);
    // Nothing changed: nothing written.
    std::fill(out.begin(), out.end(), 0u);
    EXPECT_EQ(CopyScaledChanges(picture, shown, kFactor, out.data(), kPitch), RowBand{});
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t v) { return v == 0; }));
    // Rows 1 and 3 changed: the band covers 1 to 3, and only rows 1 and 3 are written.
    picture.At(0, 1) = 7;
    picture.At(3, 3) = 9;
    EXPECT_EQ(CopyScaledChanges(picture, shown, kFactor, out.data(), kPitch), (RowBand{1, 4}));
    for (int y = 0; y < 5 * kFactor; ++y) {
        const int row = y / kFactor;
        for (int x = 0; x < kPitch; ++x) {
            const std::uint32_t want = row == 1 || row == 3 ? picture.At(x / kFactor, row) : 0u;
            ASSERT_EQ(out[static_cast<std::size_t>(y * kPitch + x)], want) << x << "," << y;
        }
    }
    EXPECT_EQ(shown.pixels, picture.pixels);
}

} // namespace
} // namespace plimbo
