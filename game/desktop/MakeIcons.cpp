// plimbo_icons: cuts the launcher icons of the game and the editor out of "Ting.bmp".
//   plimbo_icons TING.BMP OUTDIR SIZE...
// writes OUTDIR/NxN/apps/plimbo.png and plimbomaker.png for every SIZE N.
#include "game/sim/ProgramOutcome.h"
#include "game/sim/BitmapLoader.h"
#include "game/platform/sdl/IconArt.h"
#include "pixels/PngFile.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
constexpr int kFirstSizeArg = 3;
constexpr int kLargestIcon = 1024;

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = kFirstSizeArg; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > kLargestIcon) {
            std::cerr << "plimbo_icons: not an icon size: " << argv[i] << std::endl;
            return kExitUsage;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) {
        std::cerr << "usage: plimbo_icons TING.BMP OUTDIR SIZE..." << std::endl;
        return kExitUsage;
    }
    plimbo::Surface sheet;
    try {
        sheet = plimbo::LoadBitmapFile(argv[1]);
    } catch (const plimbo::StartupError& e) {
        std::cerr << "plimbo_icons: " << e.message << std::endl;
        return kExitFailure;
    }
    struct Program {
        const char* name;
        plimbo::SheetRect sprite;
    };
    const std::array<Program, 2> programs{
        {{"plimbo", plimbo::GameIconSprite()}, {"plimbomaker", plimbo::EditorIconSprite()}}};
    for (const int size : sizes) {
        const std::filesystem::path dir = std::filesystem::path(argv[2]) /
                                          (std::to_string(size) + "x" + std::to_string(size)) /
                                          "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        for (const Program& p : programs) {
            const std::string file = (dir / (std::string(p.name) + ".png")).string();
            if (!plimbo::WritePngFile(file, plimbo::CutIcon(sheet, p.sprite, size),
                                      plimbo::PngPixels::Rgba)) {
                std::cerr << "plimbo_icons: cannot write " << file << std::endl;
                return kExitFailure;
            }
        }
    }
    return 0;
}
