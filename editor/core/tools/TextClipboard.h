// The system clipboard's text, as a service handed to the tools.
#pragma once

#include <string>

namespace plimbo {

// Called on the window's thread. The window hands in the system clipboard; tests their own.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    // The clipboard's text, "" when it holds none.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

} // namespace plimbo
