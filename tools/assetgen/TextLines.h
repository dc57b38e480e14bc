// Splitting source text into numbered lines and words, shared by the asset parsers.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

struct TextLine {
    int number = 0;   // 1-based
    std::string text; // without the line end (LF or CR LF)
};

std::vector<TextLine> SplitLines(std::string_view text);
// Words separated by blanks or tabs; a word starting with '#' begins a comment to the line end.
std::vector<std::string> SplitWords(std::string_view text);

// A fault in an asset source, reported as "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& source, int line, const std::string& message);
};

} // namespace plimbo
