// The window system's clipboard as the tools' text clipboard.
#pragma once

#include "editor/core/tools/TextClipboard.h"

namespace plimbo {

// Needs the running QGuiApplication; texts are UTF-8.
class SystemClipboard : public TextClipboard {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
};

} // namespace plimbo
