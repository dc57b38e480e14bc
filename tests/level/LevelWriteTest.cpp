// Writing level files: exact bytes, round trips, and saves that never destroy the old file.
#include "tests/level/TempDir.h"
#include "tests/level/Unprivileged.h"
#include "base/AtomicFile.h"
#include "level/LevelFile.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace plimbo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

int FilesIn(const TempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++n;
    }
    return n;
}

TEST(LevelWrite, ExactBytes) {
    Grid startUp(21, 15); // the editor's start-up grid, every cell empty
    const std::string bytes = FormatLevel(startUp);
    EXPECT_EQ(bytes.size(), 391u);
    EXPECT_EQ(bytes.substr(0, 7), "21,15\r\n");
    EXPECT_EQ(bytes.substr(7, 24), std::string(22, 'A') + "\r\n");

    Grid one(0, 0);
    one.SetCell(0, 0, 'A');
    EXPECT_EQ(FormatLevel(one), std::string("0,0\r\nA\r\n"));
}

TEST(LevelWrite, WorkedExampleRoundTrips) {
    const std::string original = ReadBytes(std::string(PLIMBO_LEVEL_DATA) + "/worked_example.dat");
    ASSERT_EQ(original.size(), 26u);
    Grid g;
    ParseLevel(original, g);
    EXPECT_EQ(FormatLevel(g), original);
}

TEST(LevelWrite, EmptyCellsAreWrittenAsAAndOtherCharactersKept) {
    Grid g;
    ParseLevel("3,2\nBa\n\n", g); // a short row, an empty row, a missing row, lower case
    EXPECT_EQ(FormatLevel(g), "3,2\r\nBaAA\r\nAAAA\r\nAAAA\r\n");
}

TEST(LevelWrite, SaveReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.File("Level1.dat");
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    Grid g(1, 0);
    g.SetCell(0, 0, 'Y');
    WriteLevel(path, g);
    EXPECT_EQ(ReadBytes(path), "1,0\r\nYA\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir), 1); // no temporary left behind
}

TEST(LevelWrite, FailedWriteLeavesTheOldFileByteForByte) {
    TempDir dir;
    const std::string path = dir.File("Level1.dat");
    const std::string old = "1,0\r\nBB\r\n";
    WriteBytes(path, old);
    Grid big(300, 300);

    // A disk that fills up part-way: some writes succeed, some are short, then ENOSPC.
    int calls = 0;
    const WriteFn fullDisk = [&](int fd, const char* data, std::size_t size) -> long {
        if (++calls > 3) {
            errno = ENOSPC;
            return -1;
        }
        return PosixWrite(fd, data, std::min<std::size_t>(size, 1000));
    };
    // A writer that reports nothing written (no progress) must not count as success either.
    const WriteFn noProgress = [](int, const char*, std::size_t) -> long { return 0; };

    for (const WriteFn& writer : {fullDisk, noProgress}) {
        try {
            AtomicWriteFile(path, FormatLevel(big), writer);
            ADD_FAILURE() << "a failed save reported success";
        } catch (const RuntimeFailure& e) {
            EXPECT_EQ(e.Number(), 75);
            EXPECT_EQ(e.Path(), path);
            EXPECT_FALSE(e.Reason().empty());
        }
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(FilesIn(dir), 1);
    }
    try {
        AtomicWriteFile(path, "x", fullDisk);
        calls = 10;
        AtomicWriteFile(path, "x", fullDisk);
        ADD_FAILURE() << "a failed save reported success";
    } catch (const RuntimeFailure& e) {
        EXPECT_EQ(e.Detail(), path + ": No space left on device");
    }
}

TEST(LevelWrite, ASaveRemovesTheTemporariesOfKilledSavesOnly) {
    TempDir dir;
    const auto hoursAgo = [](const std::string& path, int hours) {
        const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours);
        std::filesystem::last_write_time(path, then);
    };
    // What a killed save leaves, and what only looks like it or may belong to a save running now.
    WriteBytes(dir.File(".plimbo-k1ll3d"), "half a level");
    hoursAgo(dir.File(".plimbo-k1ll3d"), 2);
    WriteBytes(dir.File(".plimbo-fresh1"), "a save in progress");
    WriteBytes(dir.File(".plimbo-old"), "not a temporary's name");
    hoursAgo(dir.File(".plimbo-old"), 2);
    WriteBytes(dir.File(".plimbo-OLDONE"), "not a temporary's name either");
    hoursAgo(dir.File(".plimbo-OLDONE"), 2);
    std::filesystem::create_directory(dir.File(".plimbo-folder"));
    hoursAgo(dir.File(".plimbo-folder"), 2);
    WriteBytes(dir.File("Level1.dat"), "kept");
    std::filesystem::create_symlink(dir.File("Level1.dat"), dir.File(".plimbo-linked"));
    hoursAgo(dir.File("Level1.dat"), 2);
    const timespec old[2] = {{0, 0}, {0, 0}}; // the link's own times, 1970
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(".plimbo-linked").c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

    WriteLevel(dir.File("Level2.dat"), Grid(0, 0));
    EXPECT_FALSE(std::filesystem::exists(dir.File(".plimbo-k1ll3d")));
    for (const char* kept : {".plimbo-fresh1", ".plimbo-old", ".plimbo-OLDONE", ".plimbo-folder",
                             ".plimbo-linked", "Level1.dat", "Level2.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.File(kept))) << kept;
    }
    EXPECT_EQ(ReadBytes(dir.File("Level1.dat")), "kept");
}

TEST(LevelWrite, SaveIntoMissingFolderFails) {
    TempDir dir;
    try {
        WriteLevel(dir.File("no/such/Level1.dat"), Grid(0, 0));
        ADD_FAILURE() << "no failure";
    } catch (const RuntimeFailure& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Text(), "Path/File access error");
        EXPECT_EQ(e.Detail(), dir.File("no/such/Level1.dat") + ": No such file or directory");
    }
}

const Grid& NewLevel() {
    static const Grid g = [] {
        Grid n(1, 0);
        n.SetCell(0, 0, 'Y');
        return n;
    }();
    return g;
}
constexpr const char* kNewBytes = "1,0\r\nYA\r\n";

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(LevelWrite, SymlinkedFileHasItsTargetReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    WriteBytes(dir.File("real/Level1.dat"), "old");
    std::filesystem::create_symlink("real/Level1.dat", dir.File("Level1.dat"));
    std::filesystem::create_symlink(dir.File("Level1.dat"), dir.File("Level2.dat")); // a chain
    for (const char* name : {"Level1.dat", "Level2.dat"}) {
        WriteBytes(dir.File("real/Level1.dat"), "old");
        WriteLevel(dir.File(name), NewLevel());
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File(name))) << name;
        EXPECT_EQ(ReadBytes(dir.File("real/Level1.dat")), kNewBytes) << name;
    }
    int inReal = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.File("real"))) {
        ++inReal;
    }
    EXPECT_EQ(inReal, 1);
}

TEST(LevelWrite, SaveKeepsOwnerAndGroupAndDropsSetIdBits) {
    TempDir dir;
    const std::string path = dir.File("Level1.dat");
    WriteBytes(path, "old");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), test::kNobody, test::kNobody), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 06754), 0);
    WriteLevel(path, NewLevel());
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_mode & 07777, 0754u);
    if (root) {
        EXPECT_EQ(st.st_uid, test::kNobody);
        EXPECT_EQ(st.st_gid, test::kNobody);
    }
}

TEST(LevelWrite, NewFileGetsTheUmaskAndTheLongestNameSaves) {
    TempDir dir;
    const mode_t before = ::umask(027);
    const std::string longest = dir.File(std::string(251, 'L') + ".dat"); // 255 bytes
    WriteLevel(longest, NewLevel());
    ::umask(before);
    EXPECT_EQ(ReadBytes(longest), kNewBytes);
    EXPECT_EQ(StatOf(longest).st_mode & 0777, 0640u);
}

// Folders for the unprivileged saves: the temporary folder opened to others, one folder inside
// owned by the ordinary user with `mode`.
std::string FolderForOthers(const TempDir& dir, mode_t mode) {
    ::chmod(dir.Path().c_str(), 0755);
    const std::string folder = dir.File("shared");
    std::filesystem::create_directory(folder);
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(folder.c_str(), test::kNobody, test::kNobody), 0);
    }
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
}

int SaveReturning(const std::string& path) {
    try {
        WriteLevel(path, NewLevel());
        return 0;
    } catch (const RuntimeFailure& e) {
        return e.Number();
    }
}

TEST(LevelWrite, FolderThatCannotBeReadStillSaves) {
    // The rename works in a folder with write but no read right; only its sync cannot open it.
    TempDir dir;
    const std::string folder = FolderForOthers(dir, 0333);
    EXPECT_EQ(test::RunUnprivileged([&] { return SaveReturning(folder + "/Level1.dat"); }), 0);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadBytes(folder + "/Level1.dat"), kNewBytes);
}

TEST(LevelWrite, WritableFileInReadOnlyFolderIsWrittenInPlace) {
    TempDir dir;
    const std::string folder = FolderForOthers(dir, 0755);
    const std::string open = folder + "/Level1.dat";
    const std::string locked = folder + "/Level2.dat";
    WriteBytes(open, std::string(100, 'z')); // longer than the new level: must be cut
    WriteBytes(locked, "old");
    ::chmod(open.c_str(), 0666);
    ::chmod(locked.c_str(), 0644);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(locked.c_str(), 0, 0), 0);
    }
    ::chmod(folder.c_str(), 0555);
    const ino_t inode = StatOf(open).st_ino;
    EXPECT_EQ(test::RunUnprivileged([&] { return SaveReturning(open); }), 0);
    EXPECT_EQ(ReadBytes(open), kNewBytes);
    EXPECT_EQ(StatOf(open).st_ino, inode);
    EXPECT_EQ(test::RunUnprivileged([&] { return SaveReturning(locked); }), 75);
    EXPECT_EQ(ReadBytes(locked), "old");
    ::chmod(folder.c_str(), 0755);
}

// A real full disk: a 64 KiB tmpfs, where the machine lets the test mount one.
TEST(LevelWrite, RealFullDiskKeepsTheOldFile) {
    TempDir dir;
    const std::string mountPoint = dir.File("small");
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    const std::string path = mountPoint + "/Level1.dat";
    const std::string old = "0,0\r\nA\r\n";
    WriteBytes(path, old);
    try {
        WriteLevel(path, Grid(400, 400)); // about 160 KB: cannot fit
        ADD_FAILURE() << "a save onto a full disk reported success";
    } catch (const RuntimeFailure& e) {
        EXPECT_EQ(e.Number(), 75);
    }
    EXPECT_EQ(ReadBytes(path), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mountPoint)) {
        ++files;
    }
    EXPECT_EQ(files, 1);
    ::umount(mountPoint.c_str());
}

} // namespace
} // namespace plimbo
