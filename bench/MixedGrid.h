// The grid the level benchmarks read, write and draw: mixed codes (fills, copies, ANDs and cells
// drawn as nothing), the same pattern at any size.
#pragma once

#include "level/Grid.h"

#include <cstdint>

namespace plimbo::bench {

inline Grid MixedGrid(int lastCol, int lastRow) {
    Grid g(lastCol, lastRow);
    const char codes[] = "ABCIQZ0123";
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            g.SetCell(c, r, static_cast<std::uint8_t>(codes[(c * 7 + r * 3) % 10]));
        }
    }
    return g;
}

} // namespace plimbo::bench
