// Opening and reading files that must be regular: refusals, limits, reasons.
#include "tests/level/TempDir.h"
#include "base/ReadableFile.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimbo {
namespace {

using test::TempDir;

TEST(ReadableFile, ReadWholeFile) {
    TempDir dir;
    test::WriteBytes(dir.File("ten"), "0123456789");
    test::WriteBytes(dir.File("empty"), "");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
    std::filesystem::create_symlink(dir.File("ten"), dir.File("link"));
    struct Case {
        const char* name;
        std::size_t limit;
        const char* bytes; // nullptr: refused
        const char* reason;
        bool missing;
    };
    const Case cases[] = {
        {"ten", 10, "0123456789", "", false},
        {"link", 100, "0123456789", "", false}, // a link to a file reads the file
        {"empty", 0, "", "", false},
        {"ten", 9, nullptr, "File too large", false},
        {"fifo", 100, nullptr, kNotRegularFile, false},
        {"zero", 100, nullptr, kNotRegularFile, false},
        {"", 100, nullptr, kNotRegularFile, false}, // the folder itself
        {"none", 100, nullptr, "No such file or directory", true},
        {"ten/x", 100, nullptr, "Not a directory", true},
    };
    ::alarm(20); // a FIFO that blocks ends the test instead of hanging it
    for (const Case& c : cases) {
        std::string bytes = "stale";
        FileProblem problem;
        const bool ok = ReadWholeFile(dir.File(c.name), c.limit, bytes, problem);
        EXPECT_EQ(ok, c.bytes != nullptr) << c.name;
        EXPECT_EQ(bytes, c.bytes ? c.bytes : "") << c.name;
        EXPECT_EQ(problem.reason, c.reason) << c.name;
        EXPECT_EQ(problem.missing, c.missing) << c.name;
    }
    ::alarm(0);
}

TEST(ReadableFile, DescriptorIsBlockingAndOwned) {
    TempDir dir;
    test::WriteBytes(dir.File("f"), "x");
    FileProblem problem;
    auto file = OpenReadableFile(dir.File("f"), problem);
    ASSERT_TRUE(file);
    EXPECT_EQ(::fcntl(file->Fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file->Fd(), F_GETFD) & FD_CLOEXEC, 0);
    const int fd = file->Fd();
    ReadableFile moved = std::move(*file);
    file.reset();
    EXPECT_EQ(::fcntl(fd, F_GETFD) >= 0, true); // still open in `moved`
    moved = ReadableFile();
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1); // closed with its owner
}

} // namespace
} // namespace plimbo
