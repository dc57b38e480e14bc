// BMP loading through SDL, converted once to the back buffer's pixel format.
#include "game/platform/BitmapLoader.h"

#include "game/Game.h"

#include <SDL2/SDL.h>
#include <cstring>
#include <memory>

namespace plimbo {
namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

[[noreturn]] void Fail(const std::string& path) {
    throw StartupError{"Cannot load the picture \"" + path + "\": " + SDL_GetError()};
}

} // namespace

Surface LoadBitmapFile(const std::string& path) {
    SurfacePtr loaded(SDL_LoadBMP(path.c_str()));
    if (!loaded) {
        Fail(path);
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
    if (!converted || SDL_LockSurface(converted.get()) != 0) {
        Fail(path);
    }
    Surface out(converted->w, converted->h);
    const auto* base = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * converted->pitch);
        for (int x = 0; x < converted->w; ++x) {
            // The unused top byte is not always zero after a conversion; the key test needs it so.
            out.At(x, y) = row[x] & kRgbMask;
        }
    }
    SDL_UnlockSurface(converted.get());
    return out;
}

} // namespace plimbo
