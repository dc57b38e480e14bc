// Feeds arbitrary bytes to the level reader: it must fail cleanly or give a grid that
// writes and reads back to itself, and a read with a cell hook must store the same grid and
// fail the same way as one without, calling the hook once for each watched cell it stored.
#include "level/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace plimbo;

constexpr int kNoFailure = 0;
// Bytes 7, 14, 21 ... are watched; not 0, which a stored NUL and an unreached cell both hold.
constexpr std::size_t kWatchEvery = 7;

// The failure number of a parse, kNoFailure for none.
int Parse(std::string_view bytes, Grid& grid, const CellHook& hook) {
    try {
        ParseLevel(bytes, grid, hook);
        return kNoFailure;
    } catch (const RuntimeFailure& f) {
        return f.Number();
    }
}

void CheckHookedRead(std::string_view bytes, const Grid& plain, int plainFailure) {
    CellHook hook;
    for (std::size_t b = kWatchEvery; b < hook.bytes.size(); b += kWatchEvery) {
        hook.bytes[b] = true;
    }
    std::size_t calls = 0;
    hook.onCell = [&](Grid& grid, Int16 col, Int16 row) {
        if (!hook.bytes[grid.Cells(col.Value(), row.Value())]) {
            std::abort();
        }
        ++calls;
    };
    Grid hooked;
    if (Parse(bytes, hooked, hook) != plainFailure || !(hooked == plain)) {
        std::abort();
    }
    if (plainFailure != kNoFailure) {
        return;
    }
    std::size_t watched = 0;
    for (int r = 0; r < plain.Rows(); ++r) {
        for (int c = 0; c < plain.Columns(); ++c) {
            watched += hook.bytes[plain.Cells(c, r)] ? 1 : 0;
        }
    }
    if (calls != watched) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Grid grid;
    const int failure = Parse(bytes, grid, {});
    CheckHookedRead(bytes, grid, failure);
    if (failure != kNoFailure) {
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
