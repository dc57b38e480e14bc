// The interface every editing tool of the view follows: the pointer in cells, keys, and what
// the tool draws over the cells while it shows something.
#pragma once

#include "editor/core/EditorModel.h"
#include "editor/core/LevelView.h"
#include "editor/core/ViewMapping.h"
#include "editor/core/tools/TextClipboard.h"

#include <array>
#include <optional>

namespace plimbo {

// Keyboard modifiers held with a pointer event, one bit each.
enum ToolModifierBit : int {
    kShiftKey = 1,
    kControlKey = 2,
};

// The pointer as a tool is told of it.
struct ToolPointer {
    CellPoint at;       // on the grid, in cells
    bool inView = true; // inside the view's drawing area
    int buttons = 0;    // MouseButtonBit of the buttons held once the event is handled
    int modifiers = 0;  // ToolModifierBit

    // The grid cell under the pointer when it is inside the view and the grid.
    std::optional<std::pair<int, int>> Cell(const Grid& grid) const {
        if (!inView || !grid.Contains(at.Col(), at.Row())) {
            return std::nullopt;
        }
        return std::pair{at.Col(), at.Row()};
    }
};

// The keys a tool may act on while the view has the keyboard.
enum class ToolKey { Escape, Copy, Cut, Delete, Paste };

// How a tool shows itself in the tool bar: its name, the letter that chooses it, its tooltip,
// and its 16 x 16 picture as rows of '#' (ink) and '.' (clear).
struct ToolInfo {
    static constexpr int kPictureSide = 16;
    const char* name;
    char key;
    const char* tooltip;
    std::array<const char*, kPictureSide> picture;
};

// What every call acts on. Tools change cells only through the model's strokes, so whatever
// a tool does between BeginStroke and EndStroke is one step of the history.
struct ToolContext {
    EditorModel& model;
    LevelView& view;
    TextClipboard& clipboard;
};

// One editing tool. Owned by the ToolBox, which calls it on the window's thread with the
// active tool only; a tool that is not active is first told Cancel.
class Tool {
public:
    virtual ~Tool() = default;

    virtual const ToolInfo& Info() const = 0;

    // A button went down.
    virtual void Press(const ToolPointer& pointer, ToolContext& context) = 0;
    // The pointer moved; true when the move was the tool's (no hover highlight then).
    virtual bool Move(const ToolPointer& pointer, ToolContext& context) = 0;
    // A button went up; `pointer.buttons` are those still held.
    virtual void Release(const ToolPointer& pointer, ToolContext& context) = 0;
    // What the tool was doing is dropped without a step: another tool was chosen.
    virtual void Cancel(ToolContext& context) { (void)context; }
    // A key; `pointer` is where the pointer is, when it is over the view. True when used.
    virtual bool Key(ToolKey key, const std::optional<ToolPointer>& pointer,
                     ToolContext& context) {
        (void)key, (void)pointer, (void)context;
        return false;
    }

    // The cells the tool's overlay covers now, nothing when it shows none. The ToolBox redraws
    // the cells under it whenever this changes.
    virtual std::optional<CellBlock> OverlayCells() const { return std::nullopt; }
    // Draws the overlay over the cells, through the view's mapping.
    virtual void DrawOverlay(PixelSurface& pixels, const ViewMapping& mapping) const {
        (void)pixels, (void)mapping;
    }
};

} // namespace plimbo
