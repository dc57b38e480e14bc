// Passing the pointer and keys to the active tool, picking, and keeping its overlay drawn.
#include "editor/core/tools/ToolBox.h"

#include <cctype>
#include <utility>

namespace plimbo {

ToolBox::ToolBox(EditorModel& model, LevelView& view, TextClipboard& clipboard)
    : context_{model, view, clipboard}, tools_(MakeTools()) {
    view.SetOverlay([this](PixelSurface& pixels, const ViewMapping& mapping) {
        ActiveTool().DrawOverlay(pixels, mapping);
    });
}

ToolBox::~ToolBox() {
    context_.view.SetOverlay(nullptr);
}

void ToolBox::SetListener(std::function<void(ToolChange)> listener) {
    listener_ = std::move(listener);
}

void ToolBox::Tell(ToolChange change) const {
    if (listener_) {
        listener_(change);
    }
}

void ToolBox::Choose(int index) {
    if (index < 0 || index >= Count() || index == active_) {
        return;
    }
    Activate(index);
}

void ToolBox::Activate(int index) {
    ActiveTool().Cancel(context_);
    FollowOverlay();
    active_ = index;
    FollowOverlay();
    Tell(ToolChange::Chosen);
}

bool ToolBox::ChooseByKey(char letter) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    for (int i = 0; i < Count(); ++i) {
        if (Info(i).key == upper) {
            Choose(i);
            return true;
        }
    }
    return false;
}

ToolPointer ToolBox::PointerAt(double x, double y, int buttons, int modifiers) const {
    const ViewMapping mapping = context_.view.Mapping();
    return {mapping.ToCells(x, y), mapping.InArea(x, y), buttons, modifiers};
}

void ToolBox::MouseDown(double x, double y, int buttons, int modifiers) {
    const ToolPointer pointer = PointerAt(x, y, buttons, modifiers);
    if ((modifiers & kControlKey) != 0 || picking_) {
        picking_ = true;
        const auto cell = pointer.Cell(context_.model.Cells());
        if (cell && context_.model.ChooseCode(
                        context_.model.Cells().Cells(cell->first, cell->second))) {
            Tell(ToolChange::Picked);
        }
        return;
    }
    ActiveTool().Press(pointer, context_);
    FollowOverlay();
}

void ToolBox::MouseMove(int buttons, double x, double y, int modifiers) {
    bool taken = false;
    if (!picking_) {
        taken = ActiveTool().Move(PointerAt(x, y, buttons, modifiers), context_);
        FollowOverlay();
    }
    if (!taken) {
        context_.view.Hover(x, y);
    }
}

void ToolBox::MouseUp(int buttons, double x, double y, int modifiers) {
    if (picking_) {
        picking_ = buttons != 0;
        return;
    }
    ActiveTool().Release(PointerAt(x, y, buttons, modifiers), context_);
    FollowOverlay();
}

bool ToolBox::Key(ToolKey key, std::optional<std::pair<double, double>> pointer) {
    std::optional<ToolPointer> at;
    if (pointer) {
        at = PointerAt(pointer->first, pointer->second, 0, 0);
    }
    if (ActiveTool().Key(key, at, context_)) {
        FollowOverlay();
        return true;
    }
    // A key the active tool leaves is offered to the others in order; the first that uses it
    // (the selection, for a paste) becomes the active tool.
    for (int i = 0; i < Count(); ++i) {
        if (i != active_ && tools_[static_cast<std::size_t>(i)]->Key(key, at, context_)) {
            Activate(i);
            return true;
        }
    }
    return false;
}

void ToolBox::FollowOverlay() {
    const std::optional<CellBlock> now = ActiveTool().OverlayCells();
    if (now == shown_) {
        return;
    }
    const std::optional<CellBlock> before = std::exchange(shown_, now);
    if (before && now) {
        context_.view.RedrawCells({std::min(before->left, now->left),
                                   std::min(before->top, now->top),
                                   std::max(before->right, now->right),
                                   std::max(before->bottom, now->bottom)});
    } else {
        context_.view.RedrawCells(before ? *before : *now);
    }
}

} // namespace plimbo
