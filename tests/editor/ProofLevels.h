// Two tiny levels for the proof program's verdicts in the editor: the same 23 x 14 field (start at
// column 2, a two-cell pit), finishable with the flag at column 21 on the ground, or walled with
// the flag shut in a box of metal.
#pragma once

#include "level/Grid.h"
#include "level/LevelFile.h"

#include <string>

namespace plimbo::test {

// Start, a pit, the flag at column 21 (the proof tests' small level, without its duck).
inline std::string SmallLevelText(bool walled) {
    Grid g(23, 14);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            const bool ground = r >= 12 && c != 8 && c != 9;
            g.SetCell(c, r, ground || c == 23 ? 'C' : 'A');
        }
    }
    g.SetCell(2, 11, 'Y');
    if (walled) {
        for (int c = 19; c <= 22; ++c) {
            for (int r = 8; r <= 11; ++r) {
                g.SetCell(c, r, 'C');
            }
        }
        g.SetCell(21, 10, 'Z');
        g.SetCell(20, 10, 'A');
    } else {
        g.SetCell(21, 11, 'Z');
    }
    return FormatLevel(g);
}

} // namespace plimbo::test
