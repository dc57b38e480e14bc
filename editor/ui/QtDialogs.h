// The message and input boxes of the window system, over the editor's window.
#pragma once

#include "editor/core/EditorDialogs.h"

class QWidget;

namespace plimbo {

class QtDialogs : public EditorDialogs {
public:
    // `parent` is the window the boxes are modal over; it outlives this object.
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}

    SaveAnswer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& proposed) override;
    std::optional<SizeChoice> AskSize(const SizeChoice& current) override;
    void ShowError(const std::string& text, const std::string& title,
                   const std::string& detail) override;

private:
    QWidget* parent_;
};

} // namespace plimbo
