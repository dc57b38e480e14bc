// Checked reading of key=value words.
#include "tools/assetgen/KeyValues.h"

#include "tools/assetgen/TextLines.h"

#include <cmath>
#include <cstdlib>

namespace plimbo {

KeyValues::KeyValues(const std::vector<std::string>& words, std::size_t first,
                     const std::string& source, int line)
    : source_(source), line_(line) {
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            throw SourceError(source, line, "expected key=value, got '" + words[i] + "'");
        }
        const std::string key = words[i].substr(0, eq);
        if (values_.count(key) != 0) {
            throw SourceError(source, line, "'" + key + "' given twice");
        }
        values_[key] = words[i].substr(eq + 1);
        used_[key] = false;
    }
}

double KeyValues::Parse(const std::string& key, const std::string& value) const {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !std::isfinite(number)) {
        throw SourceError(source_, line_, "'" + key + "' needs a number, got '" + value + "'");
    }
    return number;
}

double KeyValues::Number(const std::string& key, double fallback) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    used_[key] = true;
    return Parse(key, it->second);
}

double KeyValues::RequiredNumber(const std::string& key) {
    if (values_.count(key) == 0) {
        throw SourceError(source_, line_, "'" + key + "' is missing");
    }
    return Number(key, 0.0);
}

std::string KeyValues::Text(const std::string& key, const std::string& fallback) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    used_[key] = true;
    return it->second;
}

void KeyValues::CheckAllUsed() const {
    for (const auto& [key, used] : used_) {
        if (!used) {
            throw SourceError(source_, line_, "unknown key '" + key + "'");
        }
    }
}

} // namespace plimbo
