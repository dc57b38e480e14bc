// Where a player's own levels live beside a read-only game folder.
#include "level/PlayerLevels.h"

#include "base/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plimbo {
namespace {

constexpr const char* kPlayerSubfolder = "plimbo";
constexpr mode_t kNewFolderMode = 0700;

// A name that leads to nothing, a link to a file that is gone included, is missing; anything
// else is there, and a file that cannot be read fails when it is read.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != kPathSeparator) {
        folder += kPathSeparator;
    }
    return folder;
}

} // namespace

std::string PlayerLevelFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == kPathSeparator) {
        return WithSeparator(data) + kPlayerSubfolder + kPathSeparator;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == kPathSeparator) {
        return WithSeparator(home) + ".local/share/" + kPlayerSubfolder + kPathSeparator;
    }
    return {};
}

bool FolderWritable(const std::string& folder) {
    const std::string path = folder.empty() ? "." : folder;
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool UsesPlayerFolder(const std::string& gameFolder) {
    return !FolderWritable(gameFolder) && !PlayerLevelFolder().empty();
}

std::string FindGameLevel(const std::string& gameFolder, int levelNo) {
    if (UsesPlayerFolder(gameFolder)) {
        const std::string own = PlayerLevelFolder() + "Level" + std::to_string(levelNo) +
                                kLevelExtension;
        if (Exists(own)) {
            return own;
        }
    }
    return GameLevelPath(gameFolder, levelNo);
}

std::string EditorOpenPath(const std::string& levelFolder, const std::string& name) {
    if (UsesPlayerFolder(levelFolder)) {
        const std::string own = EditorLevelPath(PlayerLevelFolder(), name);
        if (Exists(own)) {
            return own;
        }
    }
    return EditorLevelPath(levelFolder, name);
}

std::string EditorSaveTarget(const std::string& levelFolder, const std::string& name) {
    return UsesPlayerFolder(levelFolder) ? EditorLevelPath(PlayerLevelFolder(), name)
                                         : EditorLevelPath(levelFolder, name);
}

std::string EditorSavePath(const std::string& levelFolder, const std::string& name) {
    if (UsesPlayerFolder(levelFolder)) {
        // A folder that cannot be made shows as the save's own failure, with its reason.
        MakePlayerLevelFolder(PlayerLevelFolder());
    }
    return EditorSaveTarget(levelFolder, name);
}

bool MakePlayerLevelFolder(const std::string& folder) {
    std::string path;
    std::size_t from = 0;
    while (from < folder.size()) {
        const std::size_t slash = folder.find(kPathSeparator, from);
        const std::size_t end = slash == std::string::npos ? folder.size() : slash;
        path = folder.substr(0, end);
        from = end + 1;
        if (path.empty()) {
            continue;
        }
        if (::mkdir(path.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

} // namespace plimbo
