// Writing and reading blocks of cells as text.
#include "editor/core/tools/BlockText.h"

#include "base/Failure.h"
#include "level/Catalogue.h"
#include "level/LevelFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plimbo {
namespace {

constexpr int kMaxSide = kMaxGridIndex + 1;
// A header, and a row of the widest block a line, with its line end.
constexpr std::size_t kMaxTextBytes =
    16 + static_cast<std::size_t>(kMaxSide) * static_cast<std::size_t>(kMaxSide + 2);

// Every cell a code; empty cells become "A", as a save writes them.
bool OnlyCodes(Grid& grid) {
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            const std::uint8_t code = grid.Cells(c, r);
            if (code == Grid::kEmpty) {
                grid.SetCell(c, r, code::kEmpty);
            } else if (FindCell(code) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

std::optional<Grid> BareRows(std::string_view text) {
    std::vector<std::string_view> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        rows.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    std::size_t width = 0;
    for (const std::string_view row : rows) {
        width = std::max(width, row.size());
    }
    if (rows.empty() || width == 0 || rows.size() > kMaxSide || width > kMaxSide) {
        return std::nullopt;
    }
    Grid grid{Int16(static_cast<int>(width) - 1), Int16(static_cast<int>(rows.size()) - 1)};
    for (int r = 0; r < grid.Rows(); ++r) {
        const std::string_view row = rows[static_cast<std::size_t>(r)];
        std::memcpy(grid.RowData(r), row.data(), row.size());
    }
    return OnlyCodes(grid) ? std::optional(std::move(grid)) : std::nullopt;
}

} // namespace

std::string BlockText(const Grid& grid, const CellBlock& block) {
    Grid part{Int16(block.Width() - 1), Int16(block.Height() - 1)};
    for (int r = 0; r < block.Height(); ++r) {
        std::memcpy(part.RowData(r), grid.RowData(block.top + r) + block.left,
                    static_cast<std::size_t>(block.Width()));
    }
    return FormatLevel(part);
}

std::optional<Grid> ParseBlockText(std::string_view text) {
    if (text.size() > kMaxTextBytes) {
        return std::nullopt;
    }
    Grid grid;
    try {
        ParseLevel(text, grid);
    } catch (const RuntimeFailure&) {
        return BareRows(text);
    }
    return OnlyCodes(grid) ? std::optional(std::move(grid)) : std::nullopt;
}

} // namespace plimbo
