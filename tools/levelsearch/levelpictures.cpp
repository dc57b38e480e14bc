// levelpictures: the documentation's pictures of the levels.
//
//   levelpictures --game-dir DIR --level N --strip OUT.png [--reduce F]
//       the whole of level N drawn by the game, F times smaller (4 unless told)
//   levelpictures --convert IN.bmp OUT.png
//       a picture of the headless runner's --shot as PNG
#include "game/sim/Game.h"
#include "game/sim/Screen.h"
#include "game/sim/BitmapLoader.h"
#include "game/text/ttf/TtfTextRasterizer.h"
#include "base/Failure.h"
#include "pixels/PngFile.h"
#include "tools/levelsearch/LevelPicture.h"
#include "prove/search/NewGame.h"
#include "prove/search/SearchPlatform.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kDefaultReduction = 4;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The picture library reports a failed write; here it ends the tool naming the file.
void SavePng(const std::string& path, const Surface& picture) {
    if (!WritePngFile(path, picture)) {
        throw std::runtime_error("cannot write " + path);
    }
}

int Strip(const std::string& gameDir, int level, const std::string& out, int reduction) {
    SearchPlatform platform(gameDir, MakeTtfText);
    Game g(platform);
    g.firstLevel = level;
    InitScreen(g);
    StartNewGame(g, platform);
    SavePng(out, Reduce(DrawWholeLevel(g, platform), reduction));
    return 0;
}

int Positive(const std::string& text) {
    const int v = std::stoi(text);
    if (v <= 0) {
        throw std::invalid_argument("not a positive number: " + text);
    }
    return v;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "--convert") {
        SavePng(args[2], LoadBitmapFile(args[1]));
        return 0;
    }
    std::string gameDir;
    std::string out;
    int level = 0;
    int reduction = kDefaultReduction;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--game-dir") {
            gameDir = args[i + 1];
        } else if (args[i] == "--level") {
            level = Positive(args[i + 1]);
        } else if (args[i] == "--strip") {
            out = args[i + 1];
        } else if (args[i] == "--reduce") {
            reduction = Positive(args[i + 1]);
        } else {
            throw std::invalid_argument("unknown option " + args[i]);
        }
    }
    if (args.size() % 2 != 0 || gameDir.empty() || out.empty() || level == 0) {
        throw std::invalid_argument(
            "use --game-dir DIR --level N --strip OUT.png [--reduce F] or --convert IN OUT");
    }
    return Strip(gameDir, level, out, reduction);
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    try {
        return plimbo::Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "levelpictures: " << e.what() << std::endl;
        return plimbo::kExitUsage;
    } catch (const plimbo::StartupError& e) {
        std::cerr << "levelpictures: " << e.message << std::endl;
    } catch (const plimbo::RuntimeFailure& f) {
        std::cerr << "levelpictures: failure " << f.Number() << ", " << f.Text() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "levelpictures: " << e.what() << std::endl;
    }
    return plimbo::kExitFailure;
}
