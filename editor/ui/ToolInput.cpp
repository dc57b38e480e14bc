// Translating Qt's key events for the tools.
#include "editor/ui/ToolInput.h"

namespace plimbo {

int ToolModifiers(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? kShiftKey : 0) |
           ((modifiers & Qt::ControlModifier) ? kControlKey : 0);
}

std::optional<ToolKey> ToolKeyOf(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        return ToolKey::Escape;
    }
    if (event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        return ToolKey::Delete;
    }
    if (event.matches(QKeySequence::Copy)) {
        return ToolKey::Copy;
    }
    if (event.matches(QKeySequence::Cut)) {
        return ToolKey::Cut;
    }
    if (event.matches(QKeySequence::Paste)) {
        return ToolKey::Paste;
    }
    return std::nullopt;
}

char ToolLetterOf(const QKeyEvent& event) {
    const int key = event.key();
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key < Qt::Key_A ||
        key > Qt::Key_Z) {
        return 0;
    }
    return static_cast<char>('A' + (key - Qt::Key_A));
}

} // namespace plimbo
