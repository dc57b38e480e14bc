// A grid's row as text for tests: each cell's byte, "." for an empty cell.
#pragma once

#include "level/Grid.h"

#include <string>

namespace plimbo::test {

inline std::string RowText(const Grid& g, int row) {
    std::string s;
    for (int c = 0; c < g.Columns(); ++c) {
        s += g.IsEmpty(c, row) ? '.' : static_cast<char>(g.Cells(c, row));
    }
    return s;
}

} // namespace plimbo::test
