// The drawing area of the view: puts the LevelView's pixels on the screen and feeds it the mouse.
#pragma once

#include "editor/LevelView.h"

#include <QRegion>
#include <QWidget>

namespace plimbo {

// Lies inside the view's border, exactly LevelView::kWidth x kHeight. A paint request for an
// area the view did not draw itself comes from the window system: that area is erased and
// redrawn by the LevelView first, as a picture box without a kept image does.
class ViewCanvas : public QWidget {
    Q_OBJECT
public:
    ViewCanvas(LevelView& view, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LevelView& view_;
    QRegion drawnNotShown_; // drawn by the view, waiting for the next paint
};

} // namespace plimbo
