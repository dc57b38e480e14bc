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

// Replaces the file at `path` with `bytes`. Called by the editor's save and the level tools,
// from any one thread at a time per path; changes no process-wide state (not the umask).
//
// The usual way: a new temporary file with a short hidden name in the same folder, every write
// checked for its full length, fsync, rename over `path`, then a best-effort fsync of the
// folder (once the rename has happened the save has succeeded, whatever that sync says).
// - A symlink at `path` is followed: its final target is replaced and the link stays a link.
// - A file that was there keeps its permission bits without setuid/setgid, and its owner and
//   group where the process may set them; a new file gets 0666 less the umask.
// - If the folder is not writable but the existing file is, the file is overwritten in place
//   instead (the whole content, fsync, truncate to length). Only that case can leave a
//   half-written file behind, and only if the write itself fails.
// After a save the temporaries that killed saves left in the folder (this user's, an hour old
// or more) are removed.
// On any failure `path` is untouched (but for the case above), no temporary is left, and
// RuntimeFailure 75 is thrown with Path() = `path` and the system's Reason().
void AtomicWriteFile(const std::string& path, std::string_view bytes,
                     const WriteFn& write = PosixWrite);

} // namespace plimbo
