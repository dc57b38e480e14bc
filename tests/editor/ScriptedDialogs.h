// Message and input boxes answered by the test: every box shown is recorded.
#pragma once

#include "editor/core/EditorDialogs.h"

#include <deque>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace plimbo::test {

class ScriptedDialogs : public EditorDialogs {
public:
    struct Shown {
        std::string kind; // "question", "yes/no", "input", "size" or "error"
        std::string text;
        std::string title;
        std::string proposed;
        std::string detail = {};
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* os) {
            *os << s.kind << " \"" << s.text << "\" title \"" << s.title << "\"";
            if (s.kind == "input") {
                *os << " proposing \"" << s.proposed << "\"";
            }
            if (!s.detail.empty()) {
                *os << " detail \"" << s.detail << "\"";
            }
        }
    };

    std::deque<SaveAnswer> answers; // for the questions, in order
    std::deque<std::string> names;  // for the input boxes; "" is a cancelled box
    std::deque<std::optional<SizeChoice>> sizes; // for the size box; nothing is a cancelled box
    std::vector<Shown> shown;

    SaveAnswer AskYesNoCancel(const std::string& text, const std::string& title) override {
        shown.push_back({"question", text, title, ""});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return SaveAnswer::Cancel;
        }
        const SaveAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        shown.push_back({"yes/no", text, title, ""});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const SaveAnswer a = answers.front();
        answers.pop_front();
        return a == SaveAnswer::Yes;
    }
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& proposed) override {
        shown.push_back({"input", prompt, title, proposed});
        if (names.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt;
            return "";
        }
        std::string n = names.front();
        names.pop_front();
        return n;
    }
    std::optional<SizeChoice> AskSize(const SizeChoice& current) override {
        shown.push_back({"size", std::to_string(current.columns) + " x " +
                                     std::to_string(current.rows), "", ""});
        if (sizes.empty()) {
            ADD_FAILURE() << "unexpected size box";
            return std::nullopt;
        }
        const std::optional<SizeChoice> s = sizes.front();
        sizes.pop_front();
        return s;
    }
    void ShowError(const std::string& text, const std::string& title,
                   const std::string& detail) override {
        shown.push_back({"error", text, title, "", detail});
    }

    // The boxes shown so far, forgotten afterwards.
    std::vector<Shown> Take() { return std::exchange(shown, {}); }
};

inline ScriptedDialogs::Shown SavePrompt() {
    return {"question", "Vil du lagre levelen?", "Lagre", ""};
}
inline ScriptedDialogs::Shown ReplaceQuestion(const std::string& name) {
    return {"yes/no", name + ".dat exists. Replace it?", "Plimbomaker", ""};
}
// A name the editor will not save under, and why.
inline ScriptedDialogs::Shown RefusedName(const std::string& why) {
    return {"error", why, "Plimbomaker", ""};
}
inline ScriptedDialogs::Shown NameBox(const std::string& proposed) {
    return {"input", "Skriv inn navnet på levelen", "Level", proposed};
}
// `detail`: the file's path and the system's reason, "" for a failure not about a file.
inline ScriptedDialogs::Shown OpenError(const std::string& description,
                                        const std::string& detail = "") {
    return {"error", "Error: " + description, "Feil", "", detail};
}
inline ScriptedDialogs::Shown SaveError(const std::string& description,
                                        const std::string& detail = "") {
    return {"error", "Error: " + description, "Feil!", "", detail};
}

} // namespace plimbo::test
