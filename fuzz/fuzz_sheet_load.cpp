// Feeds arbitrary bytes to the sheet reader with the game's size limit: it must refuse them
// cleanly, within the limit's memory, or give a picture that writes and reads back to itself.
#include "game/sim/BitmapLoader.h"
#include "pixels/BmpFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimbo;
    const BmpLimits limits{kLargestPictureSide, kLargestPictureSide};
    const BmpRead read = DecodeBmp(std::span<const std::uint8_t>(data, size), limits);
    if (!read) {
        if (read.reason.empty() || !read.picture.pixels.empty()) {
            std::abort();
        }
        return 0;
    }
    const Surface& p = read.picture;
    if (p.width <= 0 || p.height <= 0 || p.width > limits.maxWidth ||
        p.height > limits.maxHeight ||
        p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
        std::abort();
    }
    const std::vector<std::uint8_t> again = EncodeBmp(p);
    const BmpRead back = DecodeBmp(again, limits);
    if (!back || back.picture.width != p.width || back.picture.height != p.height) {
        std::abort();
    }
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        if (back.picture.pixels[i] != (p.pixels[i] & 0x00FFFFFFu)) {
            std::abort();
        }
    }
    return 0;
}
