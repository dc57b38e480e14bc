// The search tools' shared argument readers.
#include "prove/search/ToolArgs.h"

#include <stdexcept>

namespace plimbo {
namespace {

// What read(text, &used) (std::stoi, std::stod) makes of `text`, when it reads all of it.
template <class Read>
auto ReadWhole(const std::string& text, Read read) -> std::optional<decltype(read(text, nullptr))> {
    try {
        std::size_t used = 0;
        const auto v = read(text, &used);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

void ForEachArg(const std::vector<std::string>& args,
                const std::function<void(const std::string& arg, const ArgValue& value)>& take) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        take(arg, [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return args[++i];
        });
    }
}

std::optional<int> WholeNumber(const std::string& text) {
    return ReadWhole(text,
                     [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
}

int PositiveCount(const std::string& text, const std::string& option) {
    const std::optional<int> v = WholeNumber(text);
    if (v && *v > 0) {
        return *v;
    }
    throw std::invalid_argument(option + " needs a whole number above 0, not \"" + text + "\"");
}

double PositiveSeconds(const std::string& text, const std::string& option) {
    const std::optional<double> v =
        ReadWhole(text, [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
    if (v && *v > 0) {
        return *v;
    }
    throw std::invalid_argument(option + " needs a number of seconds above 0, not \"" + text +
                                "\"");
}

bool GameArgs::Take(const std::string& arg, const ArgValue& value) {
    if (arg == "--game-dir") {
        gameDir = value();
    } else if (arg == "--level") {
        level = PositiveCount(value(), arg);
    } else if (arg == "--threads") {
        threads = PositiveCount(value(), arg);
    } else {
        return false;
    }
    return true;
}

} // namespace plimbo
