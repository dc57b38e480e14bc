// Reading the desktop's command-line options.
#include "game/platform/sdl/DesktopOptions.h"

namespace plimbo {

bool ReadDesktopOption(std::string_view arg, DesktopOptions& options) {
    if (arg == kWindowOption) {
        options.windowed = true;
        return true;
    }
    return false;
}

} // namespace plimbo
