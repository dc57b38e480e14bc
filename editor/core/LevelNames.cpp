// Listing the level folders.
#include "editor/core/LevelNames.h"

#include "base/Paths.h"
#include "level/PlayerLevels.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace plimbo {
namespace {

void AddNamesIn(const std::string& folder, std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    const std::string_view ending = kLevelExtension;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::error_code kindError;
        if (file.size() > ending.size() && file.ends_with(ending) &&
            it->is_regular_file(kindError)) {
            names.push_back(file.substr(0, file.size() - ending.size()));
        }
    }
}

} // namespace

std::optional<std::string> RefusedLevelName(const std::string& name) {
    if (name.empty()) {
        return "Type a name for the level first: without one the file would be \".dat\".";
    }
    if (name.find_first_of("/\\") != std::string::npos) {
        return "A level name cannot hold \"/\" or \"\\\": the level would be saved in another "
               "folder.";
    }
    if (name.front() == '.') {
        return "A level name cannot start with \".\": the file would be hidden.";
    }
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < kFirstPrintable || byte == kDelete) {
            return "A level name cannot hold control characters (a tab, a line break ...).";
        }
    }
    return std::nullopt;
}

std::vector<std::string> LevelNames(const std::string& levelFolder) {
    std::vector<std::string> names;
    AddNamesIn(levelFolder, names);
    if (UsesPlayerFolder(levelFolder)) {
        AddNamesIn(PlayerLevelFolder(), names);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace plimbo
