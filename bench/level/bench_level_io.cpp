// Reading and writing a 2048 x 2048 level beside plain reads and writes of the same bytes.
// Prints the ratios at the end; the goal is within 3x of the plain operation.
#include "bench/MixedGrid.h"
#include "bench/RatioReporter.h"
#include "base/AtomicFile.h"
#include "level/LevelFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace plimbo;

constexpr int kLast = kMaxGridIndex;

const std::string& Folder() {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plimbo-bench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return dir;
}

const Grid& BigGrid() {
    static const Grid grid = bench::MixedGrid(kLast, kLast);
    return grid;
}

const std::string& BigFile() {
    static const std::string path = [] {
        const std::string p = Folder() + "/Big.dat";
        WriteLevel(p, BigGrid());
        return p;
    }();
    return path;
}

void PlainRead(benchmark::State& state) {
    std::vector<char> buf(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(BigFile().c_str(), O_RDONLY);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) {
            total += static_cast<std::size_t>(n);
            benchmark::DoNotOptimize(buf.data());
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}

void LevelRead(benchmark::State& state) {
    for (auto _ : state) {
        Grid g;
        ReadLevel(BigFile(), g);
        benchmark::DoNotOptimize(g.Cells(kLast, kLast));
    }
}

// The plain write syncs too, since a save that survives a crash must.
void PlainWrite(benchmark::State& state) {
    const std::string bytes = FormatLevel(BigGrid());
    const std::string path = Folder() + "/Plain.dat";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
}

void LevelWrite(benchmark::State& state) {
    const std::string path = Folder() + "/Saved.dat";
    for (auto _ : state) {
        WriteLevel(path, BigGrid());
    }
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelWrite)->Unit(benchmark::kMillisecond);

void PrintRatio(const plimbo::bench::RatioReporter& r, const char* what, const char* level,
                const char* plain) {
    if (const auto ratio = r.Ratio(level, plain)) {
        std::printf("%s ratio (level / plain): %.2f (goal <= 3)\n", what, *ratio);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plimbo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "read", "LevelRead", "PlainRead");
    PrintRatio(reporter, "write", "LevelWrite", "PlainWrite");
    std::filesystem::remove_all(Folder());
    return 0;
}
