// The level being edited: its grid, its name, whether and when it was saved, and its history.
#pragma once

#include "base/AtomicFile.h"
#include "editor/core/CellChanges.h"
#include "level/Grid.h"

#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plimbo {

class EditCommand;
class StrokeCommand;

// The result of a file command: on failure the text that follows "Error: " in its box, and the
// file's path with the system's reason ("PATH: REASON") when the failure was about a file.
struct FileOutcome {
    bool ok = true;
    std::string errorText;
    std::string detail;
};

// What a resize changes, for the window to bring the scroll bars along.
enum class ResizeAxis { None, Columns, Rows, Both };

// One column or row more or less, at the grid's right or lower edge.
enum class ResizeKind { AddColumn, RemoveColumn, AddRow, RemoveRow };

// Where a grid given a new size grows or shrinks: at its end (the right or lower edge) or at
// its start (the left or upper edge, the other cells moving along).
enum class GrowSide { End, Start };

// Owned by the editor's model; every call runs on the window's thread. Knows nothing of the
// view: no scroll position, hover or brush.
//
// Each change is one step of the history: a stroke (every cell painted from a button press to
// its release), a single painted cell outside a stroke, a resize. A step keeps only what it
// changed, so undoing a long stroke or a resize of a large grid copies no grid. "Ny" and a
// successful open start a fresh history. The history keeps the last kHistorySteps steps, and
// drops the oldest while the steps hold more than its byte budget (the latest step is always
// kept).
class LevelDocument {
public:
    static constexpr int kHistorySteps = 500;
    static constexpr std::size_t kHistoryBudget = std::size_t{64} << 20; // 64 MiB

    // `levelFolder` is the text file names are appended to; `write` the write call saves use.
    // The grid starts as `lastCol` x `lastRow` cells of "A", never saved.
    LevelDocument(std::string levelFolder, WriteFn write, Int16 lastCol, Int16 lastRow,
                  std::size_t historyBudget = kHistoryBudget);
    ~LevelDocument();
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    const Grid& Cells() const { return grid_; }
    // True from start-up and "Ny" until a successful save.
    bool Dirty() const { return dirty_; }
    // The grid differs from the state it was last saved, opened or made new in. Undoing back
    // to that state clears it.
    bool HasUnsavedChanges() const { return !history_.isClean(); }
    // The name the grid was last saved or opened under; "" for a grid made new.
    const std::string& Name() const { return name_; }
    std::string LevelPath(const std::string& name) const;
    // The level folder text names are appended to.
    const std::string& Folder() const { return levelFolder_; }

    // Strokes. Cells painted between BeginStroke and EndStroke make one step; PaintCell outside
    // a stroke makes a step of its own. A stroke that changed nothing leaves no step.
    void BeginStroke();
    // Stores `code` in the cell, which must be inside the grid. True when the cell changed.
    bool PaintCell(int col, int row, std::uint8_t code);
    void EndStroke();
    bool InStroke() const { return stroke_ != nullptr; }

    // One column or row more or less, a step; false and no step at the limits (1 and
    // kMaxGridIndex + 1 columns or rows). A new column or row is "A".
    bool Resize(ResizeKind kind);

    // `columns` x `rows` cells, grown or shrunk at the sides given, a step; new cells are "A".
    // False and no step for the same size or one outside 1..kMaxGridIndex + 1.
    bool Reshape(int columns, int rows, GrowSide horizontal, GrowSide vertical);

    // "Ny": the same size, all "A", never saved, a fresh history.
    void MakeNew();
    // True when saving under `name` would replace a file other than the one this grid was
    // opened from or last saved to (any file, for a grid made new). Makes nothing: the
    // player's folder is made by the save that writes into it.
    bool WouldReplaceOther(const std::string& name) const;
    // Saving marks the current state as the saved one; a failed save changes nothing.
    FileOutcome Save(const std::string& name);
    // On success the grid is the file's and the history starts afresh; on failure nothing
    // changes.
    FileOutcome Load(const std::string& name);
    // The same for the level file at `path` (one dropped on the window), named `name`.
    FileOutcome LoadFile(const std::string& path, const std::string& name);

    bool CanUndo() const;
    bool CanRedo() const { return history_.canRedo(); }
    // Each returns the axis whose size the step changed (None for a stroke or no step).
    ResizeAxis Undo();
    ResizeAxis Redo();
    // Steps kept (dropped ones not counted), and the bytes they hold beyond their fixed size.
    int HistorySteps() const;
    std::size_t HistoryBytes() const;

    // The cells written since the last call (the whole grid at first).
    CellChanges TakeChanges() { return std::exchange(changes_, CellChanges{}); }
    // `changed` is called at once after every change of the grid that the change record
    // takes: each cell a stroke or a single paint writes, a resize, an undo or redo, "Ny", an
    // open. A paint that leaves a cell as it was, or a step that cannot be made, calls nothing.
    // One listener (the window's); an empty function ends the calls.
    void SetChangeListener(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    ResizeAxis Step(bool undo);
    void Push(EditCommand* step);
    // Drops the oldest steps while the history holds more than its budget.
    void KeepWithinBudget();
    // The change record and the listener, together: every change of the grid goes through one.
    void CellChanged(int col, int row);
    void GridChanged();

    std::string levelFolder_;
    WriteFn write_;
    Grid grid_;
    CellChanges changes_{.whole = true, .cells = {}};
    std::function<void()> changed_;
    bool dirty_ = true;
    std::string name_;
    std::string filePath_; // the file opened from or last saved to; "" for a grid made new
    std::size_t historyBudget_;
    std::vector<EditCommand*> steps_; // declared before the history: the steps leave it
    QUndoStack history_;
    std::unique_ptr<StrokeCommand> stroke_;
};

} // namespace plimbo
