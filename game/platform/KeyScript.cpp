// Reading key scripts and answering key polls from them.
#include "game/platform/KeyScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace plimbo {
namespace {

constexpr char kComment = '#';
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

[[noreturn]] void Fail(const std::string& source, int lineNo, const std::string& why) {
    throw KeyScriptError(source + ":" + std::to_string(lineNo) + ": " + why);
}

KeySet ParseKeys(std::string_view keys, const std::string& source, int lineNo) {
    KeySet set;
    if (keys == kNoKeysText) {
        return set;
    }
    std::size_t start = 0;
    for (;;) {
        const auto end = keys.find(kKeyJoin, start);
        const std::string_view name = keys.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::optional<Key> key = KeyOfName(name);
        if (!key) {
            Fail(source, lineNo, "unknown key \"" + std::string(name) + "\"");
        }
        set.Add(*key);
        if (end == std::string_view::npos) {
            return set;
        }
        start = end + 1;
    }
}

} // namespace

KeyScript KeyScript::Parse(std::string_view text, const std::string& source) {
    KeyScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const auto hash = line.find(kComment);
        if (hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        const auto gap = line.find_first_of(kBlanks);
        if (gap == std::string_view::npos) {
            Fail(source, lineNo, "expected \"F KEYS\"");
        }
        const std::string_view number = line.substr(0, gap);
        const std::string_view keys = Trim(line.substr(gap));
        if (keys.find_first_of(kBlanks) != std::string_view::npos) {
            Fail(source, lineNo, "expected \"F KEYS\" with keys joined by \"+\"");
        }
        Step step;
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), step.from);
        if (ec != std::errc() || end != number.data() + number.size() || step.from < 0) {
            Fail(source, lineNo, "\"" + std::string(number) + "\" is not a flip count");
        }
        if (!script.steps_.empty() && step.from <= script.steps_.back().from) {
            Fail(source, lineNo, "flip counts must ascend");
        }
        step.keys = ParseKeys(keys, source, lineNo);
        script.steps_.push_back(step);
    }
    return script;
}

KeyScript KeyScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw KeyScriptError(path + ": cannot read the key script");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

KeySet KeyScript::Keys(std::int64_t flips) const {
    // The last step that has begun.
    const auto it = std::upper_bound(steps_.begin(), steps_.end(), flips,
                                     [](std::int64_t f, const Step& s) { return f < s.from; });
    if (it == steps_.begin()) {
        return {};
    }
    return std::prev(it)->keys;
}

} // namespace plimbo
