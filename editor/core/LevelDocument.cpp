// The level's grid, its file commands and its history of steps.
#include "editor/core/LevelDocument.h"

#include "base/Failure.h"
#include "base/Paths.h"
#include "editor/core/EditCommands.h"
#include "level/Catalogue.h"
#include "level/LevelFile.h"
#include "level/PlayerLevels.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace plimbo {
namespace {

FileOutcome Failed(const RuntimeFailure& failure) {
    return {false, failure.Text(), failure.Detail()};
}

} // namespace

LevelDocument::LevelDocument(std::string levelFolder, WriteFn write, Int16 lastCol, Int16 lastRow,
                             std::size_t historyBudget)
    : levelFolder_(std::move(levelFolder)), write_(std::move(write)), grid_(lastCol, lastRow),
      historyBudget_(historyBudget) {
    history_.setUndoLimit(kHistorySteps);
    MakeNew();
}

LevelDocument::~LevelDocument() = default;

std::string LevelDocument::LevelPath(const std::string& name) const {
    return EditorLevelPath(levelFolder_, name);
}

void LevelDocument::BeginStroke() {
    EndStroke();
    stroke_ = std::make_unique<StrokeCommand>(grid_, steps_);
}

bool LevelDocument::PaintCell(int col, int row, std::uint8_t code) {
    const std::uint8_t before = grid_.Cells(col, row);
    if (before == code) {
        return false;
    }
    const bool single = !InStroke();
    if (single) {
        BeginStroke();
    }
    grid_.SetCell(col, row, code);
    stroke_->Record(col, row, before, code);
    CellChanged(col, row);
    if (single) {
        EndStroke();
    }
    return true;
}

void LevelDocument::EndStroke() {
    std::unique_ptr<StrokeCommand> stroke = std::move(stroke_);
    if (stroke && !stroke->IsEmpty()) {
        stroke->Finish();
        Push(stroke.release());
    }
}

bool LevelDocument::Resize(ResizeKind kind) {
    EndStroke();
    const int w = grid_.GridSize(0).Value();
    const int h = grid_.GridSize(1).Value();
    const bool possible = kind == ResizeKind::AddColumn      ? w < kMaxGridIndex
                          : kind == ResizeKind::RemoveColumn ? w > 0
                          : kind == ResizeKind::AddRow       ? h < kMaxGridIndex
                                                             : h > 0;
    if (!possible) {
        return false;
    }
    Push(new ResizeCommand(grid_, steps_, kind));
    GridChanged();
    return true;
}

bool LevelDocument::Reshape(int columns, int rows, GrowSide horizontal, GrowSide vertical) {
    EndStroke();
    constexpr int kMaxSide = kMaxGridIndex + 1;
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide ||
        (columns == grid_.Columns() && rows == grid_.Rows())) {
        return false;
    }
    Push(new ReshapeCommand(grid_, steps_, columns, rows, horizontal, vertical));
    GridChanged();
    return true;
}

void LevelDocument::MakeNew() {
    stroke_.reset();
    history_.clear();
    dirty_ = true;
    name_.clear();
    filePath_.clear();
    grid_ = Grid(grid_.GridSize(0), grid_.GridSize(1));
    for (int r = 0; r < grid_.Rows(); ++r) {
        std::memset(grid_.RowData(r), code::kEmpty, static_cast<std::size_t>(grid_.Columns()));
    }
    GridChanged();
}

bool LevelDocument::WouldReplaceOther(const std::string& name) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a save that writes makes the player's folder.
    const fs::path target = EditorSaveTarget(levelFolder_, name);
    if (!fs::exists(target, ec)) {
        return false;
    }
    // The same file by another spelling of its path is this grid's own.
    return filePath_.empty() || !fs::equivalent(target, filePath_, ec);
}

FileOutcome LevelDocument::Save(const std::string& name) {
    EndStroke();
    const std::string path = EditorSavePath(levelFolder_, name);
    try {
        AtomicWriteFile(path, FormatLevel(grid_), write_);
    } catch (const RuntimeFailure& failure) {
        return Failed(failure);
    }
    dirty_ = false;
    name_ = name;
    filePath_ = path;
    history_.setClean();
    return {};
}

FileOutcome LevelDocument::Load(const std::string& name) {
    return LoadFile(EditorOpenPath(levelFolder_, name), name);
}

FileOutcome LevelDocument::LoadFile(const std::string& path, const std::string& name) {
    EndStroke();
    // Read into a grid of its own: a file that fails half-way must not cost the level shown.
    Grid read;
    try {
        ReadLevel(path, read);
    } catch (const RuntimeFailure& failure) {
        return Failed(failure);
    }
    history_.clear();
    grid_ = std::move(read);
    name_ = name;
    filePath_ = path;
    GridChanged();
    return {};
}

void LevelDocument::CellChanged(int col, int row) {
    changes_.Cell(col, row);
    if (changed_) {
        changed_();
    }
}

void LevelDocument::GridChanged() {
    changes_.Whole();
    if (changed_) {
        changed_();
    }
}

void LevelDocument::Push(EditCommand* step) {
    history_.push(step);
    KeepWithinBudget();
}

void LevelDocument::KeepWithinBudget() {
    std::size_t bytes = HistoryBytes();
    // steps_ holds exactly the history's steps here, oldest first; the newest is kept.
    for (std::size_t i = 0; bytes > historyBudget_ && i + 1 < steps_.size(); ++i) {
        if (!steps_[i]->isObsolete()) {
            bytes -= steps_[i]->Bytes();
            steps_[i]->Drop();
        }
    }
}

bool LevelDocument::CanUndo() const {
    // Dropped steps are always the oldest: undoing stops above them.
    return history_.canUndo() && !history_.command(history_.index() - 1)->isObsolete();
}

int LevelDocument::HistorySteps() const {
    int kept = 0;
    for (int i = 0; i < history_.count(); ++i) {
        kept += history_.command(i)->isObsolete() ? 0 : 1;
    }
    return kept;
}

ResizeAxis LevelDocument::Step(bool undo) {
    EndStroke();
    if (undo && !CanUndo()) {
        return ResizeAxis::None;
    }
    const int at = undo ? history_.index() - 1 : history_.index();
    if (at < 0 || at >= history_.count()) {
        return ResizeAxis::None;
    }
    const auto* step = static_cast<const EditCommand*>(history_.command(at));
    if (undo) {
        history_.undo();
    } else {
        history_.redo();
    }
    GridChanged();
    return step->Axis();
}

ResizeAxis LevelDocument::Undo() {
    return Step(true);
}

ResizeAxis LevelDocument::Redo() {
    return Step(false);
}

std::size_t LevelDocument::HistoryBytes() const {
    std::size_t bytes = 0;
    for (int i = 0; i < history_.count(); ++i) {
        bytes += static_cast<const EditCommand*>(history_.command(i))->Bytes();
    }
    return bytes;
}

} // namespace plimbo
