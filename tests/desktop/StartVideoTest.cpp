// The desktop's early video start: SDL's video runs afterwards and the environment's locale
// is the one the player had, set or not.
#include "game/platform/sdl/SdlVideo.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plimbo {
namespace {

TEST(StartVideoForKeys, StartsTheVideoAndGivesTheLocaleBackAsItWas) {
    // No display is needed: SDL's dummy driver stands in for the window system.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const std::optional<std::string>& locale :
         {std::optional<std::string>("de_DE.UTF-8"), std::optional<std::string>()}) {
        if (locale) {
            setenv("LC_ALL", locale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        ASSERT_TRUE(StartVideoForKeys()) << SDL_GetError();
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        const char* after = std::getenv("LC_ALL");
        EXPECT_EQ(after != nullptr, locale.has_value());
        if (locale && after != nullptr) {
            EXPECT_EQ(std::string(after), *locale);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    unsetenv("LC_ALL");
    unsetenv("SDL_VIDEODRIVER");
    SDL_Quit();
}

} // namespace
} // namespace plimbo
