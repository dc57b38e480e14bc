// Path texts built the way both programs expect them.
#include "base/Paths.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace plimbo {

std::string ProgramFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) {
        return {};
    }
    const std::string exe(buf.data(), static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of(kPathSeparator);
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? std::string(1, kPathSeparator) : exe.substr(0, slash);
}

std::string GetPath(const std::string& folder) {
    const auto slash = folder.find_last_of(kPathSeparator);
    if (slash == std::string::npos) {
        return {};
    }
    return folder.substr(0, slash + 1);
}

std::string EditorLevelPath(const std::string& getPathText, const std::string& name) {
    return getPathText + name + kLevelExtension;
}

std::string GameLevelPath(const std::string& programFolder, int levelNo) {
    return programFolder + kPathSeparator + "Level" + std::to_string(levelNo) + kLevelExtension;
}

} // namespace plimbo
