// The editor's view state (scroll bars, hover, brush, buttons) beside the level document, and
// the commands that act on both.
#pragma once

#include "editor/core/LevelDocument.h"
#include "editor/core/ScrollBarState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace plimbo {

enum class ScrollAxis { Horizontal, Vertical };

// A place under the pointer: the view cell (counted from the view's top-left corner) and the
// grid cell it shows.
struct PointerCell {
    Int16 viewCol;
    Int16 viewRow;
    Int16 col;
    Int16 row;
};

// Owned by the main window, which forwards its events here and repaints the view afterwards
// (the model never draws). Tests drive it directly, without a window.
//
// The grid exists from construction on: 22 x 16 cells of "A". Commands keep W and H within
// 0..kMaxGridIndex, so every view position below stays within 16 bits. The level itself, its
// file state and its history are the Document(); everything else here is how it is viewed.
class EditorModel {
public:
    static constexpr int kStartLastCol = 21;
    static constexpr int kStartLastRow = 15;
    static constexpr int kCellPx = 16;

    // `levelFolder` is the text that file names are appended to (GetPath of the editor's
    // folder, ending in a separator, or "" for the current folder). `write` is the write call
    // that saves go through.
    explicit EditorModel(std::string levelFolder, WriteFn write = PosixWrite);

    const LevelDocument& Document() const { return document_; }
    const Grid& Cells() const { return document_.Cells(); }
    // The cells written since the last call, for the overview strip.
    CellChanges TakeCellChanges() { return document_.TakeChanges(); }
    // `changed` hears every change of the grid at once (LevelDocument::SetChangeListener).
    void SetCellsChangedListener(std::function<void()> changed) {
        document_.SetChangeListener(std::move(changed));
    }
    Int16 GridSize(int dimension) const { return Cells().GridSize(dimension); }

    // True from start-up and "Ny" until a successful save.
    bool Dirty() const { return document_.Dirty(); }
    // The grid differs from its state when last saved, opened or made new.
    bool HasUnsavedChanges() const { return document_.HasUnsavedChanges(); }
    // Closing asks to save when the level was never saved or has changes not saved.
    bool ClosingWouldLoseWork() const { return Dirty() || HasUnsavedChanges(); }
    // The name the grid was last saved or opened under; "" for a grid made new.
    const std::string& LevelName() const { return document_.Name(); }
    // The full path of the level file for a typed name.
    std::string LevelPath(const std::string& name) const { return document_.LevelPath(name); }

    // Drawing is allowed: true once the window has made its first grid.
    bool Ready() const { return ready_; }
    void SetReady() { ready_ = true; }

    const ScrollBarState& HScroll() const { return hScroll_; }
    const ScrollBarState& VScroll() const { return vScroll_; }
    Int16 ScrollX() const { return scrollX_; }
    Int16 ScrollY() const { return scrollY_; }
    // A scroll bar moved by the user: the value is held within 0..Reach(). True when it changed,
    // after which the view is repainted.
    bool SetScrollValue(ScrollAxis axis, int value);
    // The view's size or zoom changed: it now shows `wholeColumns` x `wholeRows` whole cells.
    // The bars' reach follows (a value beyond it comes back). True when a value changed.
    bool SetViewCells(int wholeColumns, int wholeRows);
    static constexpr int kFirstWholeColumns = 18; // the view at its first size and zoom
    static constexpr int kFirstWholeRows = 14;

    // The code painting stores: a palette code, or Grid::kEmpty before the first choice.
    std::uint8_t CurrentCode() const { return currentCode_; }
    // Palette entry 0..kPaletteSize - 1; other indexes are ignored.
    void ChoosePalette(int index);
    // The palette entry of CurrentCode(), or -1 before the first choice.
    int PaletteIndex() const;
    // Makes `code` the chosen tile when it has a palette entry ("A" for an empty cell); false
    // and nothing changed for any other byte.
    bool ChooseCode(std::uint8_t code);

    Int16 HoverX() const { return hoverX_; }
    Int16 HoverY() const { return hoverY_; }
    void SetHover(Int16 viewCol, Int16 viewRow);

    bool CanRemoveColumn() const { return canRemoveColumn_; }
    bool CanAddColumn() const { return GridSize(0).Value() < kMaxGridIndex; }
    bool CanAddRow() const { return GridSize(1).Value() < kMaxGridIndex; }

    // "Ny": a grid of the same size, all "A", never saved.
    void NewLevel();
    // Width "+", height "+", height "-": the grid is made anew and the old cells copied back
    // where they still fit. Width "-" drops the last column. Each returns false and changes
    // nothing at the size limits (2048 columns or rows; one column or row).
    bool AddColumn();
    bool RemoveColumn();
    bool AddRow();
    bool RemoveRow();
    // Shift+click on a resize button: `count` columns or rows at once, one step, held within
    // the size limits; false when the size cannot change that way.
    bool ResizeBy(ResizeKind kind, int count);
    // The size box: `columns` x `rows`, grown or shrunk at the sides given, one step; false
    // for the same size or one outside 1..kMaxGridIndex + 1.
    bool Reshape(int columns, int rows, GrowSide horizontal, GrowSide vertical);

    // Writes the level file of `name`, replacing any old one only when the new one is whole.
    FileOutcome SaveLevel(const std::string& name);
    // Reads the level file of `name`. On success the grid, its size, the scroll bars and the
    // unsaved-changes mark take the file's state; on failure nothing changes at all.
    FileOutcome LoadLevel(const std::string& name);
    // The same for the level file at `path`, named `name` (a file dropped on the window).
    FileOutcome LoadLevelFile(const std::string& path, const std::string& name);

    // The cell under the view position (x, y) in pixels, or nothing when the position lies
    // left of or above the view or beyond the grid's last column or row.
    std::optional<PointerCell> PointerTest(double x, double y) const;
    // Stores CurrentCode() in the cell, which must be inside the grid. True when it changed;
    // before the first palette choice nothing changes. Inside a stroke the cell joins the
    // stroke's step, else it is a step of its own; a stroke that changed no cell is no step.
    bool Paint(Int16 col, Int16 row);
    // Stores `code` in the cell, which must be inside the grid, as Paint does.
    bool PaintCode(int col, int row, std::uint8_t code);
    // A stroke: everything painted from a button press to its release is one step.
    void BeginStroke() { document_.BeginStroke(); }
    void EndStroke() { document_.EndStroke(); }
    // False also when a command ended the stroke while the button was still held.
    bool InStroke() const { return document_.InStroke(); }

    // Undo and redo of one step; the scroll bars and the width "-" button follow a size that
    // changed. False when there was no step to take.
    bool Undo();
    bool Redo();

private:
    void SetMaximum(ScrollAxis axis, Int16 maximum);
    void SetValue(ScrollAxis axis, Int16 value);
    bool Resize(ResizeKind kind);
    // The bars after an open: at the start, reaching the file's grid.
    FileOutcome Opened(FileOutcome outcome);
    // The bars and the width "-" button after a step changed the size along `axis`. A step
    // taken back or again by undo and redo counts as width "-" for the button.
    void FollowResize(ResizeAxis axis, bool widthButtonMayDisable);
    // Undo (`undo`) or Redo.
    bool HistoryStep(bool undo);

    LevelDocument document_;
    bool ready_ = false;
    ScrollBarState hScroll_;
    ScrollBarState vScroll_;
    Int16 scrollX_ = 0;
    Int16 scrollY_ = 0;
    std::uint8_t currentCode_ = Grid::kEmpty;
    Int16 hoverX_ = 0;
    Int16 hoverY_ = 0;
    bool canRemoveColumn_ = true;
};

} // namespace plimbo
