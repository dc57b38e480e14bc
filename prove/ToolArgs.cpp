// The search tools' shared argument readers.
#include "prove/ToolArgs.h"

#include <stdexcept>

namespace plimbo {

const std::string& NextArg(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        throw std::invalid_argument(args[i] + " needs a value");
    }
    return args[++i];
}

int PositiveCount(const std::string& text, const std::string& option) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v > 0) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " needs a whole number above 0, not \"" + text + "\"");
}

} // namespace plimbo
