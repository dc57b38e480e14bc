// The proof tests' levels, folders and program runs.
#include "tests/prove/ProveFixture.h"

#include "level/LevelFile.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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

TempFolder::TempFolder() {
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            ("plimbo-prove-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const Grid& grid) const {
    const fs::path p = path_ / name;
    WriteLevel(p.string(), grid);
    return p.string();
}

void TempFolder::AddSheets() const {
    for (const char* sheet : {"Ting.bmp", "Ani.bmp"}) {
        fs::copy_file(fs::path(PLIMBO_GAME_DIR) / sheet, path_ / sheet,
                      fs::copy_options::overwrite_existing);
    }
}

Captured RunCaptured(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& folder) {
    const std::string out = (folder / "run.out").string();
    const std::string err = (folder / "run.err").string();
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Captured c;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return c;
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
        c.status = WEXITSTATUS(wstatus);
    }
    c.out = ReadAll(out);
    c.err = ReadAll(err);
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
