// Reading the command lines of the search tools (plimbo-prove, levelsearch, levelroom): every
// bad argument is a std::invalid_argument whose what() says which and why; each tool turns it
// into its usage message and exit status 2.
#pragma once

#include <string>
#include <vector>

namespace plimbo {

// The argument after args[i], for the option args[i]; moves `i` onto it.
const std::string& NextArg(const std::vector<std::string>& args, std::size_t& i);

// `text` as a whole number above 0, for `option`.
int PositiveCount(const std::string& text, const std::string& option);

} // namespace plimbo
