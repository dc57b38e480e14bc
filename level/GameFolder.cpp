// Finding the game folder in either layout.
#include "level/GameFolder.h"

#include "base/Paths.h"
#include "sheet/SheetLayout.h"

#include <filesystem>
#include <sys/stat.h>

namespace plimbo {
namespace {

// Set by the build from the install rules, so the programs and the packages agree.
constexpr const char* kDataFromPrograms = PLIMBO_DATA_FROM_PROGRAMS;

std::string WithoutEndSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) {
        folder.pop_back();
    }
    return folder;
}

} // namespace

bool HoldsGameData(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != kPathSeparator) {
        path += kPathSeparator;
    }
    path += kTileSheetFile;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string InstalledDataFolder(const std::string& programFolder) {
    const std::filesystem::path data =
        (std::filesystem::path(programFolder) / kDataFromPrograms).lexically_normal();
    return WithoutEndSeparator(data.string());
}

std::string GameFolderFor(const std::string& programFolder) {
    if (HoldsGameData(programFolder)) {
        return programFolder;
    }
    const std::string installed = InstalledDataFolder(programFolder);
    return HoldsGameData(installed) ? installed : programFolder;
}

std::string EditorGameFolderText(const std::string& editorFolder) {
    const std::string above = GetPath(editorFolder);
    if (HoldsGameData(above)) {
        return above;
    }
    const std::string installed = InstalledDataFolder(editorFolder);
    return HoldsGameData(installed) ? installed + kPathSeparator : above;
}

} // namespace plimbo
