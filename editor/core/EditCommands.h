// The steps of the level's history: a stroke of painted cells and a resize by one column or row.
#pragma once

#include "editor/core/LevelDocument.h"

#include <QUndoCommand>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plimbo {

class EditCommand;

// Every step alive, oldest first, whoever owns it (the history, or the document for a stroke
// still going on): a step enters when made and leaves when deleted. Must outlive the steps.
using StepList = std::vector<EditCommand*>;

// A step acts on the document's grid, which outlives the history that owns the step.
class EditCommand : public QUndoCommand {
public:
    ~EditCommand() override;
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;

    // The bytes the step holds beyond its fixed size.
    virtual std::size_t Bytes() const = 0;
    virtual ResizeAxis Axis() const { return ResizeAxis::None; }

    // The oldest steps are dropped when the history grows too large: the step gives back what
    // it holds and becomes obsolete, so the history deletes it, doing nothing, when an undo
    // reaches it.
    void Drop();

protected:
    EditCommand(Grid& grid, StepList& steps);
    virtual void Forget() = 0;
    Grid& grid_;

private:
    StepList& steps_;
};

// The cells one stroke changed, in the order it changed them. The cells are painted while the
// stroke goes on, so the first redo (when the finished stroke is pushed) does nothing.
class StrokeCommand : public EditCommand {
public:
    StrokeCommand(Grid& grid, StepList& steps) : EditCommand(grid, steps) {}

    void Record(int col, int row, std::uint8_t before, std::uint8_t after);
    bool IsEmpty() const { return changes_.empty(); }
    // Gives back the room reserved while the stroke grew.
    void Finish() { changes_.shrink_to_fit(); }

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override;

private:
    void Forget() override { changes_ = std::vector<CellChange>(); }
    struct CellChange {
        std::uint16_t col;
        std::uint16_t row;
        std::uint8_t before;
        std::uint8_t after;
    };
    std::vector<CellChange> changes_;
    bool painted_ = true; // the grid already shows the stroke
};

// One column or row added or removed at the grid's right or lower edge. A removal keeps the
// cells that left so that its undo brings them back; an addition keeps nothing.
class ResizeCommand : public EditCommand {
public:
    // The caller has checked that the grid may change that way.
    ResizeCommand(Grid& grid, StepList& steps, ResizeKind kind);

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override { return removed_.capacity(); }
    ResizeAxis Axis() const override;

private:
    void Forget() override { removed_ = std::vector<std::uint8_t>(); }
    ResizeKind kind_;
    std::vector<std::uint8_t> removed_; // the last column or row, for a removal
};

// The grid given any new size at once, growing or shrinking at either side. Keeps the grid as
// it was, for the undo.
class ReshapeCommand : public EditCommand {
public:
    // The caller has checked the size (1..kMaxGridIndex + 1 each way).
    ReshapeCommand(Grid& grid, StepList& steps, int columns, int rows, GrowSide horizontal,
                   GrowSide vertical);

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override;
    ResizeAxis Axis() const override { return ResizeAxis::Both; }

private:
    void Forget() override { before_ = Grid(); }
    int columns_;
    int rows_;
    GrowSide horizontal_;
    GrowSide vertical_;
    Grid before_;
};

} // namespace plimbo
