// Reading and writing level files: a "W,H" header line, then one line of W + 1 codes per row.
#pragma once

#include "level/Grid.h"

#include <functional>
#include <string>
#include <string_view>

namespace plimbo {

// Called for every character as soon as it is stored in the grid, in reading order, so the
// game can convert spawner and start cells while a level loads.
using CellHook = std::function<void(Grid& grid, Int16 col, Int16 row)>;

// Reads the level file at `path` into `grid`. Failures are thrown as RuntimeFailure: 53 for a
// missing file, 75 for one that cannot be opened or read or is not a regular file (a FIFO, a
// device, a folder: never blocks on one), both with Path() and Reason() set; 62 for a header
// cut short, 13 for a header value that is not a decimal integer (found at its first bad
// character), 6 for one outside 16 bits (leading zeros do not count), 9 for a negative size, a
// character past column W or a non-empty line past row H, 7 for a size above kMaxGridIndex; these,
// and any failure `onCell` throws, carry Path() and the Line() they were found on. On a failure
// in the rows `grid` keeps the cells stored before it; on a failure in the header it is left as
// it was. Memory: the grid plus a fixed buffer, whatever the file holds.
void ReadLevel(const std::string& path, Grid& grid, const CellHook& onCell = {});

// The same reading steps over bytes already in memory (tests, fuzzing).
void ParseLevel(std::string_view bytes, Grid& grid, const CellHook& onCell = {});

// The bytes of a level file for `grid`: header, rows with "A" for empty cells, CR LF after
// every line, nothing else.
std::string FormatLevel(const Grid& grid);

// Writes `grid` to `path` with AtomicWriteFile: the old file survives any failure, which is
// thrown as RuntimeFailure 75 with Path() and Reason() set.
void WriteLevel(const std::string& path, const Grid& grid);

} // namespace plimbo
