// The brush: paints the chosen tile into every cell the pointer presses or drags across.
#pragma once

#include "editor/core/tools/Tool.h"

namespace plimbo {

// A press with any button paints the cell and outlines it (17 x 17 pixels at 16 pixels a
// cell); a drag with the left button alone paints every cell on the line from the previous
// position, as far as it lies inside the view. From the press to the last release is one step.
class BrushTool : public Tool {
public:
    const ToolInfo& Info() const override;
    void Press(const ToolPointer& pointer, ToolContext& context) override;
    bool Move(const ToolPointer& pointer, ToolContext& context) override;
    void Release(const ToolPointer& pointer, ToolContext& context) override;
    void Cancel(ToolContext& context) override;

private:
    // Paints the cells on the segment, clipped to the view's drawing area.
    static void PaintSegment(CellPoint from, CellPoint to, ToolContext& context);

    bool stroking_ = false;
    CellPoint last_; // the pointer's previous position in the stroke
};

} // namespace plimbo
