// "key=value" words of the sound and song sources, read with checked conversions.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plimbo {

// Built from the words of one line; every key must be read once, so a misspelt key is an
// error instead of silently taking its default.
class KeyValues {
public:
    // Throws SourceError for a word without '=' or a key given twice.
    KeyValues(const std::vector<std::string>& words, std::size_t first, const std::string& source,
              int line);

    double Number(const std::string& key, double fallback);
    double RequiredNumber(const std::string& key);
    std::string Text(const std::string& key, const std::string& fallback);
    // Throws SourceError naming the first key nobody asked for.
    void CheckAllUsed() const;

private:
    double Parse(const std::string& key, const std::string& value) const;

    std::map<std::string, std::string> values_;
    std::map<std::string, bool> used_;
    std::string source_;
    int line_;
};

} // namespace plimbo
