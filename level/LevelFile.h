// Reading and writing level files: a "W,H" header line, then one line of W + 1 codes per row.
#pragma once

#include "level/Grid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plimbo {

// A set of cell bytes: entry b is true when byte b belongs to it.
using CellByteSet = std::array<bool, 256>;

// What a level read reports while it stores the rows, so the game's level start can convert
// the start and spawner cells as a level loads (the other readers pass none). `onCell` is
// called for each stored cell whose byte is in `bytes`, and for no other: in reading order
// (row by row, left to right), right after that cell is stored and before any cell after it
// is, so it may read and rewrite that cell and the ones before it, but must not rely on the
// cells after it. Any other cell is stored in bulk, which is why a level start does not pay a
// call per cell. A failure it throws ends the read like the file's own, with Path() and Line()
// added. An empty `onCell` reports nothing.
struct CellHook {
    CellByteSet bytes{};
    std::function<void(Grid& grid, Int16 col, Int16 row)> onCell;
};

// Reads the level file at `path` into `grid`. Failures are thrown as RuntimeFailure: 53 for a
// missing file, 75 for one that cannot be opened or read or is not a regular file (a FIFO, a
// device, a folder: never blocks on one), both with Path() and Reason() set; 62 for a header
// cut short, 13 for a header value that is not a decimal integer (found at its first bad
// character), 6 for one outside 16 bits (leading zeros do not count), 9 for a negative size, a
// character past column W or a non-empty line past row H, 7 for a size above kMaxGridIndex; these,
// and any failure the hook throws, carry Path() and the Line() they were found on. On a failure
// in the rows `grid` keeps the cells stored before it; on a failure in the header it is left as
// it was. Memory: the grid plus a fixed buffer, whatever the file holds.
void ReadLevel(const std::string& path, Grid& grid, const CellHook& hook = {});

// The same reading steps over bytes already in memory (tests, fuzzing).
void ParseLevel(std::string_view bytes, Grid& grid, const CellHook& hook = {});

// The same reading steps over `bytes`, read whole from the level file at `path` before: the
// grid, the hook's calls and the failures ReadLevel gives for a file holding them, Path() and
// Line() included (a reader that starts one level many times reads its file once).
void ParseLevelFile(const std::string& path, std::string_view bytes, Grid& grid,
                    const CellHook& hook = {});

// The bytes of a level file for `grid`: header, rows with "A" for empty cells, CR LF after
// every line, nothing else.
std::string FormatLevel(const Grid& grid);

// Writes `grid` to `path` with AtomicWriteFile: the old file survives any failure, which is
// thrown as RuntimeFailure 75 with Path() and Reason() set.
void WriteLevel(const std::string& path, const Grid& grid);

} // namespace plimbo
