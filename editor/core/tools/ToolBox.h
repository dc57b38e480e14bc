// The view's tools: which one is active, the pointer and keys passed to it in cells, picking a
// tile with Ctrl, and the overlay kept on the view.
#pragma once

#include "editor/core/tools/Tool.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plimbo {

// Every tool there is, in tool-bar order, the brush first (the list is in
// editor/core/tools/ToolList.h).
std::vector<std::unique_ptr<Tool>> MakeTools();

// What the window follows after a tool call: the chosen tile (the palette shows it) or the
// active tool (the tool bar shows it).
enum class ToolChange { Picked, Chosen };

// Created by the main window (or a test) with the model, the view and the clipboard it acts
// on, all of which must outlive it; called on the window's thread. The brush is active at
// first. Positions are the view's pixels; the box turns them into cells through the view's
// mapping, so the tools work at every zoom.
class ToolBox {
public:
    ToolBox(EditorModel& model, LevelView& view, TextClipboard& clipboard);
    ~ToolBox();
    ToolBox(const ToolBox&) = delete;
    ToolBox& operator=(const ToolBox&) = delete;

    int Count() const { return static_cast<int>(tools_.size()); }
    const ToolInfo& Info(int index) const { return tools_[static_cast<std::size_t>(index)]->Info(); }
    int Active() const { return active_; }
    // Makes tool `index` the active one; the one before is cancelled. Others are ignored.
    void Choose(int index);
    // The tool whose key is `letter` (upper or lower case); false when none has it.
    bool ChooseByKey(char letter);

    void SetListener(std::function<void(ToolChange)> listener);

    // The view's mouse: a button went down at (x, y) with `buttons` then held; the pointer
    // moved with `buttons` held; a button went up with `buttons` still held. A press with
    // Ctrl picks the tile under the pointer instead, whatever the tool.
    void MouseDown(double x, double y, int buttons = kLeftButton, int modifiers = 0);
    void MouseMove(int buttons, double x, double y, int modifiers = 0);
    void MouseUp(int buttons, double x = -1, double y = -1, int modifiers = 0);
    // A key while the view has the keyboard; `pointer` is where the pointer is over the view,
    // if it is. True when a tool used it: the active one, or else the first other tool that
    // takes it, which then becomes the active one (Ctrl+V with the brush pastes and selects).
    bool Key(ToolKey key, std::optional<std::pair<double, double>> pointer = std::nullopt);

private:
    ToolPointer PointerAt(double x, double y, int buttons, int modifiers) const;
    // The tool before is cancelled, its overlay taken away, the new one's shown.
    void Activate(int index);
    Tool& ActiveTool() const { return *tools_[static_cast<std::size_t>(active_)]; }
    // The cells under an overlay that moved or went are drawn again, then the overlay.
    void FollowOverlay();
    void Tell(ToolChange change) const;

    ToolContext context_;
    std::vector<std::unique_ptr<Tool>> tools_;
    int active_ = 0;
    bool picking_ = false; // a Ctrl press picked; its moves and release are not the tool's
    std::optional<CellBlock> shown_; // the overlay on the view now
    std::function<void(ToolChange)> listener_;
};

} // namespace plimbo
