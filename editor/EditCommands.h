// The steps of the level's history: a stroke of painted cells and a resize by one column or row.
#pragma once

#include "editor/LevelDocument.h"

#include <QUndoCommand>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plimbo {

// A step acts on the document's grid, which outlives the history that owns the step.
class EditCommand : public QUndoCommand {
public:
    // The bytes the step holds beyond its fixed size.
    virtual std::size_t Bytes() const = 0;
    virtual ResizeAxis Axis() const { return ResizeAxis::None; }

protected:
    explicit EditCommand(Grid& grid) : grid_(grid) {}
    Grid& grid_;
};

// The cells one stroke changed, in the order it changed them. The cells are painted while the
// stroke goes on, so the first redo (when the finished stroke is pushed) does nothing.
class StrokeCommand : public EditCommand {
public:
    explicit StrokeCommand(Grid& grid) : EditCommand(grid) {}

    void Record(int col, int row, std::uint8_t before, std::uint8_t after);
    bool IsEmpty() const { return changes_.empty(); }
    // Gives back the room reserved while the stroke grew.
    void Finish() { changes_.shrink_to_fit(); }

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override;

private:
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
    ResizeCommand(Grid& grid, ResizeKind kind);

    void undo() override;
    void redo() override;
    std::size_t Bytes() const override { return removed_.capacity(); }
    ResizeAxis Axis() const override;

private:
    ResizeKind kind_;
    std::vector<std::uint8_t> removed_; // the last column or row, for a removal
};

} // namespace plimbo
