// A clipboard of the test's own for the tools, without a window system.
#pragma once

#include "editor/core/tools/TextClipboard.h"

namespace plimbo::test {

class TestClipboard : public TextClipboard {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

} // namespace plimbo::test
