// The strip under the view in a taller window: the whole level small, with the view's
// rectangle on it; a click or drag moves the view there.
#pragma once

#include "editor/core/CellChanges.h"
#include "editor/core/LevelView.h"
#include "editor/core/Overview.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace plimbo {

// Reads the model and the view it is given (both must outlive the strip); the window calls
// CellsChanged() with the cells written after the view drew them, LevelChanged() when the
// whole level may differ, and update() when only the view moved.
class OverviewStrip : public QWidget {
    Q_OBJECT
public:
    OverviewStrip(const EditorModel& model, const LevelView& view, QWidget* parent);

    // Told the grid cell to centre the view on, for a click or drag on the strip.
    void SetMoveHandler(std::function<void(int col, int row)> handler);
    // The level's picture is made again at the next paint.
    void LevelChanged();
    // The cells are drawn again at the next paint.
    void CellsChanged(const CellChanges& changes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void MoveTo(QPointF at);

    const EditorModel& model_;
    const LevelView& view_;
    std::function<void(int, int)> move_;
    OverviewPicture level_;
    CellChanges pending_{.whole = true, .cells = {}};
};

} // namespace plimbo
