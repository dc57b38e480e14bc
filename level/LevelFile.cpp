// Level files on disk: chunked reading through the parser, formatting, atomic saving.
#include "level/LevelFile.h"

#include "base/AtomicFile.h"
#include "level/Catalogue.h"
#include "level/LevelParser.h"
#include "base/ReadableFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace plimbo {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr const char* kLineEnd = "\r\n";

// Reads the open file `fd` to its end through `parser`.
void FeedFile(int fd, const std::string& path, LevelParser& parser) {
    std::array<char, kReadChunk> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw RuntimeFailure::OnFile(FailureCode::PathFileAccess, path, SystemReason(errno));
        }
        if (n == 0) {
            break;
        }
        parser.Feed(buffer.data(), static_cast<std::size_t>(n));
    }
    parser.Finish();
}

} // namespace

void ReadLevel(const std::string& path, Grid& grid, const CellHook& hook) {
    FileProblem problem;
    auto file = OpenReadableFile(path, problem);
    if (!file) {
        throw RuntimeFailure::OnFile(problem.missing ? FailureCode::FileNotFound
                                                     : FailureCode::PathFileAccess,
                                     path, problem.reason);
    }
    LevelParser parser(grid, hook);
    try {
        FeedFile(file->Fd(), path, parser);
    } catch (RuntimeFailure& f) {
        f.PlaceInFile(path, parser.Line());
        throw;
    }
}

void ParseLevel(std::string_view bytes, Grid& grid, const CellHook& hook) {
    LevelParser parser(grid, hook);
    parser.Feed(bytes.data(), bytes.size());
    parser.Finish();
}

void ParseLevelFile(const std::string& path, std::string_view bytes, Grid& grid,
                    const CellHook& hook) {
    LevelParser parser(grid, hook);
    try {
        parser.Feed(bytes.data(), bytes.size());
        parser.Finish();
    } catch (RuntimeFailure& f) {
        f.PlaceInFile(path, parser.Line());
        throw;
    }
}

std::string FormatLevel(const Grid& grid) {
    const int w = grid.GridSize(0).Value();
    const int h = grid.GridSize(1).Value();
    std::string out = std::to_string(w) + "," + std::to_string(h) + kLineEnd;
    if (w < 0 || h < 0) {
        return out;
    }
    out.reserve(out.size() + static_cast<std::size_t>(h + 1) * static_cast<std::size_t>(w + 3));
    for (int r = 0; r <= h; ++r) {
        const std::size_t start = out.size();
        out.append(reinterpret_cast<const char*>(grid.RowData(r)), static_cast<std::size_t>(w + 1));
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                     static_cast<char>(Grid::kEmpty), static_cast<char>(code::kEmpty));
        out += kLineEnd;
    }
    return out;
}

void WriteLevel(const std::string& path, const Grid& grid) {
    AtomicWriteFile(path, FormatLevel(grid));
}

} // namespace plimbo
