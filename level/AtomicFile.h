// Replacing a file so that a failure at any point leaves the old file as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plimbo {

// The write system call a save goes through: returns bytes written or -1 with errno set.
// Tests hand in one that fails part-way, as a full disk does.
using WriteFn = std::function<long(int fd, const char* data, std::size_t size)>;

// The plain POSIX write.
long PosixWrite(int fd, const char* data, std::size_t size);

// Writes `bytes` to a new temporary file beside `path`, checks every write for its full
// length, syncs it, renames it over `path` and syncs the folder. A file that was there keeps
// its permissions. On any failure the temporary is removed, `path` is untouched, and
// RuntimeFailure 75 is thrown.
void AtomicWriteFile(const std::string& path, std::string_view bytes,
                     const WriteFn& write = PosixWrite);

} // namespace plimbo
