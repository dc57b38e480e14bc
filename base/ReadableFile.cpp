// Non-blocking open, fstat check, blocking reads.
#include "base/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plimbo {
namespace {

bool Fail(FileProblem& problem, int error) {
    problem.missing = (error == ENOENT || error == ENOTDIR);
    problem.reason = SystemReason(error);
    return false;
}

} // namespace

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

std::string LastSystemReason() {
    const int error = errno;
    return SystemReason(error != 0 ? error : EIO);
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.Release();
    }
    return *this;
}

std::optional<ReadableFile> OpenReadableFile(const std::string& path, FileProblem& problem) {
    problem = {};
    ReadableFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Fd() < 0) {
        Fail(problem, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.Fd(), &st) != 0) {
        Fail(problem, errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        problem.reason = kNotRegularFile;
        return std::nullopt;
    }
    const int flags = ::fcntl(file.Fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(problem, errno);
        return std::nullopt;
    }
    return file;
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   FileProblem& problem) {
    bytes.clear();
    auto file = OpenReadableFile(path, problem);
    if (!file) {
        return false;
    }
    struct stat st {};
    if (::fstat(file->Fd(), &st) != 0) {
        return Fail(problem, errno);
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        problem.reason = kTooLarge;
        return false;
    }
    // The size is only a first guess: the file may grow or shrink while it is read. One byte
    // of room past the limit tells a file that is too large from one that just fits.
    const std::size_t limit = maxBytes + 1;
    bytes.resize(std::min(limit, static_cast<std::size_t>(st.st_size) + 1));
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got == limit) {
                bytes.clear();
                problem.reason = kTooLarge;
                return false;
            }
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t n = ::read(file->Fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return Fail(problem, errno);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

} // namespace plimbo
