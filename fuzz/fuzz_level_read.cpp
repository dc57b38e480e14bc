// Feeds arbitrary bytes to the level reader: it must fail cleanly or give a grid that
// writes and reads back to itself.
#include "level/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimbo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Grid grid;
    try {
        ParseLevel(bytes, grid);
    } catch (const RuntimeFailure&) {
        return 0;
    }
    const std::string written = FormatLevel(grid);
    Grid again;
    ParseLevel(written, again); // throws, and so aborts the run, if the writer broke the format
    if (FormatLevel(again) != written) {
        std::abort();
    }
    return 0;
}
