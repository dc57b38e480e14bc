// The program's options: the headless runner's and the trace. The desktop's own options are
// taken out by main before these are read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

// A bad option; `what()` says which and why. The program then exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The option at args[i], read the one way every option of the program is: "--name=VALUE" or
// "--name VALUE". Made by the option parsers (the game's and the desktop's) for one argument.
class OptionArg {
public:
    // `i` is moved on past the value when Value() takes the next argument.
    OptionArg(const std::vector<std::string>& args, std::size_t& i);
    // The option as given, without any "=VALUE".
    const std::string& Name() const { return name_; }
    // The value after "=", or the next argument. Throws UsageError when there is none.
    std::string Value();
    // Throws UsageError when a value was given after "=".
    void NoValue() const;

private:
    const std::vector<std::string>& args_;
    std::size_t& i_;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

// A cell of the level grid, as --start names it.
struct GridCell {
    int col = 0;
    int row = 0;
};

struct CommandLine {
    bool help = false;
    bool version = false;  // --version
    bool headless = false;
    std::string gameDir;   // --game-dir (both platforms: only where the files are read)
    std::string inputPath; // --input (both platforms: the desktop shows the run at its pace)
    std::string tracePath; // --trace (both platforms)
    std::optional<std::int64_t> frames;        // --frames (headless)
    std::map<std::int64_t, std::string> shots; // --shot F=PATH (headless)
    std::optional<int> level;                  // --level (headless)
    std::string playPath;                      // --play (both platforms)
    std::optional<GridCell> start;             // --start C,R (with --play)
};

// `args` without the program name. Options take their value as the next argument or after
// "=". The headless runner's options need --headless: without it no option changes what the
// game does. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help, with the lines of the desktop's options and its keys (both empty
// without a desktop).
std::string UsageText(std::string_view desktopOptionsHelp, std::string_view desktopKeysHelp = {});

} // namespace plimbo
