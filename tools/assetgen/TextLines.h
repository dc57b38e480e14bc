// Splitting source text into numbered lines and words, shared by the asset parsers.
#pragma once

#include <array>
#include <optional>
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

// A word of a source and what it stands for: a row of the tables the parsers look words up in.
template <class Value> struct NamedValue {
    std::string_view word;
    Value value;
};

// What `word` stands for in `table`, when it is there.
template <class Value, std::size_t N>
std::optional<Value> LookUp(const std::array<NamedValue<Value>, N>& table, std::string_view word) {
    for (const NamedValue<Value>& row : table) {
        if (row.word == word) {
            return row.value;
        }
    }
    return std::nullopt;
}

// A fault in an asset source, reported as "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& source, int line, const std::string& message);
};

} // namespace plimbo
