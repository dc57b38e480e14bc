// Reading the command lines of the search tools (plimbo-prove, levelsearch, levelroom): every
// bad argument is a std::invalid_argument whose what() says which and why; RunTool (ToolMain.h)
// turns it into the tool's usage message and exit status 2.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plimbo {

// Reads the argument after the option at hand (its value); throws when there is none.
using ArgValue = std::function<const std::string&()>;

// Hands each argument of `args` in turn to take(arg, value); an argument read by value() is
// not handed on:
//   ForEachArg(args, [&](const std::string& a, const ArgValue& value) {
//       if (a == "--out") { o.out = value(); } else { throw std::invalid_argument(...); }
//   });
void ForEachArg(const std::vector<std::string>& args,
                const std::function<void(const std::string& arg, const ArgValue& value)>& take);

// `text` as a whole number above 0, for `option`.
int PositiveCount(const std::string& text, const std::string& option);

// `text` as a number of seconds above 0 (a fraction too), for `option`.
double PositiveSeconds(const std::string& text, const std::string& option);

// `text` as a whole number of any sign, when all of it is one.
std::optional<int> WholeNumber(const std::string& text);

// The games a level tool (levelsearch, levelroom) plays: --game-dir DIR, --level N and
// --threads T on its command line.
struct GameArgs {
    std::string gameDir;
    std::optional<int> level;
    std::optional<int> threads;

    // Reads `arg` and its value when it is one of the three; false when it is none of them.
    bool Take(const std::string& arg, const ArgValue& value);
};

} // namespace plimbo
