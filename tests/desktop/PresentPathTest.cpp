// The present path: which renderers count as software, the choice, and the whole-factor copy.
#include "game/platform/sdl/PresentPath.h"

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
    for (const int factor : {1, 2, 3}) {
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

} // namespace
} // namespace plimbo
