// The drawing area of the view: puts the LevelView's pixels on the screen, feeds it the mouse,
// turns the wheel and the scrolling keys into requests, and names the cell under the pointer.
#pragma once

#include "editor/core/LevelView.h"
#include "editor/core/tools/ToolBox.h"

#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

namespace plimbo {

// How far a scroll request moves a bar: by cells, by a view's worth, or to either end.
enum class ScrollStep { Cells, Pages, ToStart, ToEnd };

struct ScrollRequest {
    ScrollAxis axis;
    ScrollStep step;
    int count = 0; // for Cells and Pages: how many, negative towards the start
};

// True for the keys the view scrolls with (arrows, Page Up/Down, Home, End).
bool IsScrollKey(int key);

// Lies inside the view's border, as large as the LevelView's pixels. A paint request for an
// area the view did not draw itself comes from the window system: that area is erased and
// redrawn by the LevelView first, as a picture box without a kept image does.
//
// The canvas does not scroll by itself: it hands each wheel turn and scrolling key to the
// handler the window sets, which moves the scroll bars.
class ViewCanvas : public QWidget {
    Q_OBJECT
public:
    ViewCanvas(LevelView& view, QWidget* parent);

    void SetScrollHandler(std::function<void(const ScrollRequest&)> handler);
    // Ctrl+wheel: told the steps towards larger cells (negative: smaller) and the pointer's
    // position on the view.
    void SetZoomHandler(std::function<void(int steps, QPointF at)> handler);
    // Told where the pointer is over the view, or nothing once it left; and after every
    // drawing the view reported (cells may have changed).
    void SetPointerListener(std::function<void(std::optional<QPointF> at)> listener);
    void SetDrawnHook(std::function<void()> hook);
    // The mouse over the view and the tools' keys go to `tools` (kept, must outlive the
    // canvas); without it the pointer only moves the hover outline.
    void SetTools(ToolBox* tools) { tools_ = tools; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A key for the tools; true when they took it.
    bool ToolKeyPressed(QKeyEvent* event);

    LevelView& view_;
    ToolBox* tools_ = nullptr;
    QRegion drawnNotShown_; // drawn by the view, waiting for the next paint
    std::function<void(const ScrollRequest&)> scroll_;
    QPoint wheelRest_; // eighths of a degree not yet turned into whole cells
    int zoomRest_ = 0; // the same for Ctrl+wheel, towards whole zoom steps
    std::function<void(int, QPointF)> zoom_;
    std::function<void(std::optional<QPointF>)> pointer_;
    std::function<void()> drawnHook_;
};

} // namespace plimbo
