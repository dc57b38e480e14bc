// Reading the editor's options.
#include "editor/core/EditorOptions.h"

#include "base/Paths.h"
#include "level/GameFolder.h"

#include <string_view>
#include <utility>

namespace plimbo {

EditorOptions ParseEditorOptions(const std::vector<std::string>& args) {
    constexpr std::string_view kFolderEq = "--folder=";
    EditorOptions options;
    auto setFolder = [&](std::string folder) {
        if (folder.empty()) {
            throw EditorUsageError("--folder needs a folder");
        }
        options.folder = std::move(folder);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--folder") {
            if (i + 1 >= args.size()) {
                throw EditorUsageError("--folder needs a value");
            }
            setFolder(args[++i]);
        } else if (arg.rfind(kFolderEq, 0) == 0) {
            setFolder(arg.substr(kFolderEq.size()));
        } else {
            throw EditorUsageError("unknown option \"" + arg + "\"");
        }
    }
    return options;
}

std::string LevelFolderText(const EditorOptions& options, const std::string& programFolder) {
    if (options.folder.empty()) {
        return EditorGameFolderText(programFolder);
    }
    std::string text = options.folder;
    if (text.back() != kPathSeparator) {
        text += kPathSeparator;
    }
    return text;
}

std::string EditorUsageText() {
    return "Usage: Plimbomaker [--folder DIR]\n"
           "\n"
           "The level editor of Plimbo. Levels are read and written as NAME.dat in the\n"
           "game's folder: the folder above the editor's own when the editor is in its\n"
           "Plimbomaker sub-folder, or the installed game's data folder when the editor is\n"
           "installed beside the game.\n"
           "\n"
           "  --folder DIR  read and write the levels in DIR instead\n"
           "  --version     show the version and exit\n"
           "  -h, --help    show this text and exit\n"
           "\n"
           "Qt's own options (such as -platform) are accepted as well.\n";
}

} // namespace plimbo
