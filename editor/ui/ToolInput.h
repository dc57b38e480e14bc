// Qt's keys and modifiers as the view's tools take them.
#pragma once

#include "editor/core/tools/ToolBox.h"

#include <QKeyEvent>
#include <optional>

namespace plimbo {

int ToolModifiers(Qt::KeyboardModifiers modifiers);

// Esc, Ctrl+C, Ctrl+X, Delete, Ctrl+V; nothing for any other key.
std::optional<ToolKey> ToolKeyOf(const QKeyEvent& event);

// The letter of a tool key pressed alone (B, R, F, S ...), or 0.
char ToolLetterOf(const QKeyEvent& event);

} // namespace plimbo
