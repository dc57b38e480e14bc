// Temporary file, checked writes, fsync, rename, fsync of the folder; in-place as a fallback.
#include "base/AtomicFile.h"

#include "base/Failure.h"
#include "base/ReadableFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace plimbo {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kTempMode = 0600;
constexpr mode_t kKeptModeBits = 01777; // everything but setuid and setgid
constexpr int kMaxLinkHops = 40;        // as the kernel's own limit on symlink chains
constexpr int kTempNameTries = 100;
// Short, so that any legal final name still leaves a legal temporary name in its folder.
constexpr const char* kTempPrefix = ".plimbo-";
constexpr int kTempRandomChars = 6;
constexpr const char* kNoProgress = "The write made no progress";
// A temporary this old was left by a save that was killed: no save takes an hour.
constexpr time_t kStaleTempSeconds = 60 * 60;

// Every failure of a save: 75 with its standard text, the path the caller gave and why.
class Saver {
public:
    explicit Saver(const std::string& path) : path_(path) {}
    [[noreturn]] void Fail(int error) const { Fail(SystemReason(error)); }
    [[noreturn]] void Fail(const std::string& reason) const {
        throw RuntimeFailure::OnFile(FailureCode::PathFileAccess, path_, reason);
    }

private:
    const std::string& path_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save through `path` must replace: symlinks followed to their final target, which
// need not exist yet (a dangling link is saved through, as an in-place write would).
std::string FinalTarget(const std::string& path, const Saver& saver) {
    std::string current = path;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        if (hop == kMaxLinkHops) {
            saver.Fail(ELOOP);
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            saver.Fail(n < 0 ? errno : ENAMETOOLONG);
        }
        const std::string link(target.data(), static_cast<std::size_t>(n));
        current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
}

// Removes the temporary file unless the rename took it over.
class TempFile {
public:
    TempFile(const std::string& folder, mode_t mode) {
        std::random_device random;
        std::uniform_int_distribution<int> pick(0, 35);
        for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
            std::string name = folder + "/" + kTempPrefix;
            for (int i = 0; i < kTempRandomChars; ++i) {
                const int k = pick(random);
                name += static_cast<char>(k < 10 ? '0' + k : 'a' + (k - 10));
            }
            // Created with its final mode, so the kernel applies the umask for a new file.
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                error_ = errno;
                return;
            }
        }
        error_ = EEXIST;
    }
    ~TempFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!name_.empty() && !renamed_) {
            ::unlink(name_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Created() const { return fd_ >= 0; }
    int Error() const { return error_; } // why it was not created
    int Fd() const { return fd_; }
    const char* Name() const { return name_.c_str(); }
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    void MarkRenamed() { renamed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

void WriteAll(int fd, std::string_view bytes, const WriteFn& write, const Saver& saver) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const long n = write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            saver.Fail(errno);
        }
        if (n == 0 || static_cast<std::size_t>(n) > left) {
            saver.Fail(kNoProgress);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

bool IsTempName(const char* name) {
    const std::string_view n(name);
    const std::string_view prefix(kTempPrefix);
    if (n.size() != prefix.size() + kTempRandomChars || !n.starts_with(prefix)) {
        return false;
    }
    for (const char c : n.substr(prefix.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

// Best effort, after a save: the temporaries of killed saves in `folder` go. Only regular
// files of this user with a temporary's exact name and an hour old, so a save running
// beside this one and anything that merely looks alike are left alone.
void RemoveStaleTemps(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = ::time(nullptr);
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name)) {
            continue;
        }
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime >= kStaleTempSeconds) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Best effort: a folder the user may not read (mode 0333) or a file system that cannot sync
// folders does not undo a rename that has already happened.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The old file's owner, group and permissions onto the new one, where the process may.
void KeepAttributes(int fd, const struct stat& old, const Saver& saver) {
    // An ordinary user may still be able to keep the group; neither failure stops the save,
    // just as a text editor saving someone else's file makes it the saver's own. A group that
    // could not be kept takes its rights with it: they must not pass to the saver's group.
    mode_t mode = old.st_mode & kKeptModeBits;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        mode &= ~static_cast<mode_t>(S_IRWXG);
    }
    if (::fchmod(fd, mode) != 0) {
        saver.Fail(errno);
    }
}

// The fallback for a writable file in a folder the user cannot write (a shared game folder):
// the same in-place save a plain editor makes, like QSaveFile's direct-write fallback. The
// old content is not protected here; a write that fails part-way leaves a damaged file.
void WriteInPlace(const std::string& target, std::string_view bytes, const WriteFn& write,
                  const Saver& saver) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        saver.Fail(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        saver.Fail(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        saver.Fail(kNotRegularFile);
    }
    WriteAll(fd, bytes, write, saver);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
        saver.Fail(errno);
    }
}

} // namespace

long PosixWrite(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

void AtomicWriteFile(const std::string& path, std::string_view bytes, const WriteFn& write) {
    const Saver saver(path);
    const std::string target = FinalTarget(path, saver);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        saver.Fail(kNotRegularFile);
    }
    const std::string folder = FolderOf(target);

    TempFile temp(folder, existed ? kTempMode : kNewFileMode);
    if (!temp.Created()) {
        const int error = temp.Error();
        if (existed && (error == EACCES || error == EPERM) &&
            ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) {
            WriteInPlace(target, bytes, write, saver);
            return;
        }
        saver.Fail(error);
    }
    if (existed) {
        KeepAttributes(temp.Fd(), old, saver);
    }
    WriteAll(temp.Fd(), bytes, write, saver);
    if (::fsync(temp.Fd()) != 0) {
        saver.Fail(errno);
    }
    if (const int error = temp.Close(); error != 0) {
        saver.Fail(error);
    }
    if (::rename(temp.Name(), target.c_str()) != 0) {
        saver.Fail(errno);
    }
    temp.MarkRenamed();
    SyncFolder(folder);
    RemoveStaleTemps(folder);
}

} // namespace plimbo
