// A reader for exactly the JSON the trace writes: flat objects of integers and strings and one
// array of integer arrays.
#include "tests/game/TraceReader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace plimbo::test {
namespace {

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    TraceEvent Object() {
        TraceEvent e;
        Expect('{');
        for (;;) {
            const std::string key = String();
            Expect(':');
            if (Peek() == '"') {
                const std::string value = String();
                if (key == "ev") {
                    e.ev = value;
                } else {
                    e.texts[key] = value;
                }
            } else if (Peek() == '[') {
                e.actors = Rows();
            } else {
                e.ints[key] = Integer();
            }
            if (Peek() == ',') {
                ++i_;
                continue;
            }
            Expect('}');
            if (i_ != s_.size()) {
                throw std::runtime_error("text after the object");
            }
            return e;
        }
    }

private:
    char Peek() const {
        if (i_ >= s_.size()) {
            throw std::runtime_error("line ends early");
        }
        return s_[i_];
    }
    void Expect(char c) {
        if (Peek() != c) {
            throw std::runtime_error(std::string("expected ") + c);
        }
        ++i_;
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (Peek() != '"') {
            char c = s_[i_++];
            if (c == '\\') {
                c = s_[i_++];
                if (c == 'n') {
                    c = '\n';
                } else if (c == 'u') {
                    c = static_cast<char>(std::stoi(s_.substr(i_, 4), nullptr, 16));
                    i_ += 4;
                }
            }
            out.push_back(c);
        }
        ++i_;
        return out;
    }
    long long Integer() {
        std::size_t used = 0;
        const long long v = std::stoll(s_.substr(i_), &used);
        i_ += used;
        return v;
    }
    std::vector<ActorRow> Rows() {
        std::vector<ActorRow> rows;
        Expect('[');
        while (Peek() != ']') {
            Expect('[');
            ActorRow row{};
            for (std::size_t k = 0; k < row.size(); ++k) {
                row[k] = static_cast<int>(Integer());
                if (k + 1 < row.size()) {
                    Expect(',');
                }
            }
            Expect(']');
            rows.push_back(row);
            if (Peek() == ',') {
                ++i_;
            }
        }
        ++i_;
        return rows;
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

} // namespace

long long TraceEvent::operator[](const std::string& key) const {
    const auto it = ints.find(key);
    if (it == ints.end()) {
        ADD_FAILURE() << "event \"" << ev << "\" has no field " << key;
        return 0;
    }
    return it->second;
}

std::string TraceEvent::Text(const std::string& key) const {
    const auto it = texts.find(key);
    if (it == texts.end()) {
        ADD_FAILURE() << "event \"" << ev << "\" has no text " << key;
        return {};
    }
    return it->second;
}

std::optional<ActorRow> TraceEvent::Actor(int slot) const {
    for (const ActorRow& row : actors) {
        if (row[0] == slot) {
            return row;
        }
    }
    return std::nullopt;
}

std::vector<TraceEvent> ReadTrace(const std::string& path) {
    std::vector<TraceEvent> events;
    std::ifstream in(path);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        try {
            events.push_back(Parser(line).Object());
        } catch (const std::exception& e) {
            ADD_FAILURE() << path << ":" << lineNo << ": " << e.what() << ": " << line;
        }
    }
    return events;
}

} // namespace plimbo::test
