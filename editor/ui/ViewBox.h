// The view `Picture1`: a sunken 2-pixel border around the drawing area.
#pragma once

#include "editor/ui/ViewCanvas.h"

#include <QWidget>

namespace plimbo {

class ViewBox : public QWidget {
    Q_OBJECT
public:
    ViewBox(LevelView& view, QWidget* parent);

    ViewCanvas* Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewCanvas* canvas_;
};

} // namespace plimbo
