// Key plans and their script text.
#include "prove/search/KeyPlan.h"

#include "prove/search/SearchPlatform.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace plimbo {
namespace {

// In the order the names are joined.
constexpr std::array<std::pair<unsigned, const char*>, 4> kKeyNames{{
    {kKeyLeft, "Left"},
    {kKeyRight, "Right"},
    {kKeyUp, "Up"},
    {kKeyReturn, "Return"},
}};

} // namespace

std::string KeyNames(unsigned keys) {
    std::string names;
    for (const auto& [bit, name] : kKeyNames) {
        if ((keys & bit) != 0) {
            if (!names.empty()) {
                names += '+';
            }
            names += name;
        }
    }
    return names.empty() ? "-" : names;
}

void KeyPlan::Hold(std::int64_t flip, unsigned keys) {
    if (!steps_.empty() && flip < steps_.back().flip) {
        throw std::logic_error("key plan flips must ascend");
    }
    if (!steps_.empty() && steps_.back().keys == keys) {
        return;
    }
    if (!steps_.empty() && steps_.back().flip == flip) {
        steps_.back().keys = keys;
        return;
    }
    steps_.push_back(Step{flip, keys});
}

void KeyPlan::End(std::int64_t flip) {
    if (!steps_.empty() && flip <= steps_.back().flip) {
        throw std::logic_error("a key plan ends after its last line");
    }
    steps_.push_back(Step{flip, 0});
}

std::int64_t KeyPlan::LastFlip() const {
    return steps_.empty() ? -1 : steps_.back().flip;
}

std::string KeyPlan::ScriptText(const std::vector<std::string>& comments) const {
    std::string text;
    for (const std::string& c : comments) {
        text += "# " + c + "\n";
    }
    for (const Step& s : steps_) {
        text += std::to_string(s.flip) + " " + KeyNames(s.keys) + "\n";
    }
    return text;
}

} // namespace plimbo
