// Opening a file for reading that is known to be a plain file: never blocks, never reads forever.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace plimbo {

// Why a file could not be opened or read. `missing` is set when the path names nothing
// (ENOENT, ENOTDIR), so callers can tell "not found" from "found but unusable".
struct FileProblem {
    bool missing = false;
    std::string reason; // the system's text (strerror), or kNotRegularFile
};

// The reason given for a FIFO, device, socket or folder found where a file was expected.
inline constexpr const char* kNotRegularFile = "Not a regular file";
// The reason given when ReadWholeFile refuses a file over its size limit.
inline constexpr const char* kTooLarge = "File too large";

// An open, read-only, close-on-exec descriptor on a regular file, closed by the destructor.
// Move-only; Release() hands the descriptor to the caller (for fdopen, SDL_RWFromFP, ...).
class ReadableFile {
public:
    ReadableFile() = default;
    explicit ReadableFile(int fd) : fd_(fd) {}
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept : fd_(other.Release()) {}
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    int Fd() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};

// Opens `path` with O_NONBLOCK (so a FIFO with no writer cannot hang the open), checks with
// fstat that it is a regular file (symlinks are followed; /dev/zero, FIFOs and folders are
// refused), then clears O_NONBLOCK so reads behave as usual. On failure returns nothing and
// fills `problem`. Any thread may call it; it touches no global state but errno.
std::optional<ReadableFile> OpenReadableFile(const std::string& path, FileProblem& problem);

// Reads the whole regular file at `path` into `bytes`. Refuses, before allocating, a file
// larger than `maxBytes` (reason "File too large"). Returns false with `problem` filled on any
// failure; `bytes` is then empty.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                   FileProblem& problem);

// The system's text for an errno value, as strerror gives it, safe from any thread.
std::string SystemReason(int error);

// The system's reason for the call that just failed, read from errno at once (a stream's
// failure leaves errno as its last system call set it; nothing set: an I/O error).
std::string LastSystemReason();

} // namespace plimbo
