// The editor's command line: --folder DIR and --help.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo {

// A bad option; `what()` says which and why. The program then exits with status 2.
class EditorUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EditorOptions {
    bool help = false;
    std::string folder; // --folder: where levels are read and written; "" for the default
};

// `args` without the program name and without the options Qt took for itself. Throws
// EditorUsageError.
EditorOptions ParseEditorOptions(const std::vector<std::string>& args);

// The text that level names are appended to: the --folder with a separator at its end, or
// without one the folder above the editor's own (GetPath of `programFolder`).
std::string LevelFolderText(const EditorOptions& options, const std::string& programFolder);

// The text of --help.
std::string EditorUsageText();

} // namespace plimbo
