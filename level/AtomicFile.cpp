// Temporary file, checked writes, fsync, rename, fsync of the folder.
#include "level/AtomicFile.h"

#include "level/Failure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plimbo {
namespace {

constexpr mode_t kNewFileMode = 0666;

[[noreturn]] void Fail() {
    throw RuntimeFailure(FailureCode::PathFileAccess);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Removes the temporary file unless the rename took it over.
class TempFile {
public:
    explicit TempFile(std::string pattern) : name_(pattern.begin(), pattern.end()) {
        name_.push_back('\0');
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) {
            Fail();
        }
    }
    ~TempFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(name_.data());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return fd_; }
    const char* Name() const { return name_.data(); }
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            Fail();
        }
    }
    void MarkRenamed() { renamed_ = true; }

private:
    std::vector<char> name_;
    int fd_ = -1;
    bool renamed_ = false;
};

void WriteAll(int fd, std::string_view bytes, const WriteFn& write) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const long n = write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0 || static_cast<std::size_t>(n) > left) {
            Fail();
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail();
    }
    const int rc = ::fsync(fd);
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself has happened by now.
    if (rc != 0 && errno != EINVAL && errno != EROFS) {
        Fail();
    }
}

} // namespace

long PosixWrite(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

void AtomicWriteFile(const std::string& path, std::string_view bytes, const WriteFn& write) {
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        Fail();
    }
    const mode_t mode = existed ? (old.st_mode & 07777) : (kNewFileMode & ~CurrentUmask());

    TempFile temp(path + ".XXXXXX");
    if (::fchmod(temp.Fd(), mode) != 0) {
        Fail();
    }
    WriteAll(temp.Fd(), bytes, write);
    if (::fsync(temp.Fd()) != 0) {
        Fail();
    }
    temp.Close();
    if (::rename(temp.Name(), path.c_str()) != 0) {
        Fail();
    }
    temp.MarkRenamed();
    SyncFolder(FolderOf(path));
}

} // namespace plimbo
