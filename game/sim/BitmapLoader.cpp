// Sheet files through the picture library's BMP reader, failures worded for the player.
#include "game/sim/BitmapLoader.h"

#include "game/sim/ProgramOutcome.h"
#include "pixels/BmpFile.h"

#include <sys/stat.h>

namespace plimbo {
namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string NotFound(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return path + " not found";
    }
    const std::string folder = path.substr(0, slash);
    const std::string text = path.substr(slash + 1) + " not found in " + folder;
    return IsFolder(folder.empty() ? "/" : folder) ? text : text + " (no such folder)";
}

} // namespace

Surface LoadBitmapFile(const std::string& path) {
    BmpRead read = ReadBmpFile(path, BmpLimits{kLargestPictureSide, kLargestPictureSide});
    if (read.error == BmpError::NotFound) {
        throw StartupError{NotFound(path)};
    }
    if (!read) {
        throw StartupError{"Cannot load the picture \"" + path + "\": " + read.reason};
    }
    return std::move(read.picture);
}

} // namespace plimbo
