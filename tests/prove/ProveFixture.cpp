// The proof tests' levels, folders and program runs.
#include "tests/prove/ProveFixture.h"

#include "level/LevelFile.h"
#include "tests/support/ProgramRun.h"

#include <sstream>

namespace plimbo::test {
namespace {

namespace fs = std::filesystem;

constexpr char kAir = 'A';
constexpr char kGround = 'C';

Grid Ground() {
    Grid g(23, 14);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            const bool ground = r >= 12 && c != 8 && c != 9;
            const bool wall = c == 23;
            g.SetCell(c, r, ground || wall ? kGround : kAir);
        }
    }
    g.SetCell(2, 11, 'Y'); // the start
    return g;
}

} // namespace

Grid SmallLevel() {
    Grid g = Ground();
    g.SetCell(14, 11, 'H'); // a block
    g.SetCell(18, 11, 'N'); // a duck
    g.SetCell(21, 11, 'Z'); // the flag
    return g;
}

Grid WalledFlagLevel() {
    Grid g = Ground();
    for (int c = 19; c <= 22; ++c) {
        for (int r = 8; r <= 11; ++r) {
            g.SetCell(c, r, kGround);
        }
    }
    g.SetCell(21, 10, 'Z');
    g.SetCell(20, 10, kAir);
    g.SetCell(20, 9, kAir);
    return g;
}

Grid FloorLevel(int lastCol, int lastRow, int floorRow, int startCol) {
    Grid g(lastCol, lastRow);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            g.SetCell(c, r, r == floorRow ? kGround : kAir);
        }
    }
    g.SetCell(startCol, floorRow - 1, 'Y');
    return g;
}

std::string LevelFolder::Write(const std::string& name, const Grid& grid) const {
    const fs::path p = Path() / name;
    WriteLevel(p.string(), grid);
    return p.string();
}

void LevelFolder::AddSheets() const {
    for (const char* sheet : {"Ting.bmp", "Ani.bmp"}) {
        fs::copy_file(fs::path(PLIMBO_GAME_DIR) / sheet, Path() / sheet,
                      fs::copy_options::overwrite_existing);
    }
}

Captured RunCaptured(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& folder) {
    const std::string out = (folder / "run.out").string();
    const std::string err = (folder / "run.err").string();
    Captured c;
    const Ended ended = RunToEnd(program, args, {out, err});
    if (!ended.started) {
        return c;
    }
    c.status = ended.status.value_or(-1);
    c.out = ReadBytes(out);
    c.err = ReadBytes(err);
    return c;
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

} // namespace plimbo::test
