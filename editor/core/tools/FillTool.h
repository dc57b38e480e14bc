// The fill: a click fills the region of the clicked cell with the chosen tile.
#pragma once

#include "editor/core/tools/Tool.h"

namespace plimbo {

// The region is every cell reachable from the clicked one through its four neighbours that
// holds the clicked cell's code (an empty cell counts as "A", as it is saved); cells of other
// codes inside it stay. One step.
class FillTool : public Tool {
public:
    const ToolInfo& Info() const override;
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
};

} // namespace plimbo
