// The message and input boxes the editor's commands show, as a service they are handed.
#pragma once

#include "editor/core/LevelDocument.h"

#include <optional>
#include <string>

namespace plimbo {

enum class SaveAnswer { Yes, No, Cancel };

// A size for the level, and at which sides it grows or shrinks.
struct SizeChoice {
    int columns;
    int rows;
    GrowSide horizontal;
    GrowSide vertical;
    friend bool operator==(const SizeChoice&, const SizeChoice&) = default;
};

// Texts are UTF-8. Each call shows one modal box over the editor's window and returns when the
// user has answered it. The window owns the real one (QtDialogs); tests hand in their own.
class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;

    // A question with the buttons Yes, No and Cancel and the question icon.
    virtual SaveAnswer AskYesNoCancel(const std::string& text, const std::string& title) = 0;
    // A question with the buttons Yes and No, No the default (Esc answers No): true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // An input box; the answer, or "" when the box was cancelled.
    virtual std::string AskText(const std::string& prompt, const std::string& title,
                                const std::string& proposed) = 0;
    // The size box, filled in with `current`: the size chosen, or nothing when cancelled.
    // Columns and rows are held within 1..kMaxGridIndex + 1.
    virtual std::optional<SizeChoice> AskSize(const SizeChoice& current) = 0;
    // An error with the critical icon and one OK button. A non-empty `detail` (the file's path
    // and the system's reason) is the box's detail text, shown on request beneath `text`.
    virtual void ShowError(const std::string& text, const std::string& title,
                           const std::string& detail) = 0;
};

} // namespace plimbo
