// The view's sunken border.
#include "editor/ui/ViewBox.h"

#include "editor/ui/WindowLayout.h"

#include <QPainter>

namespace plimbo {
namespace {

// The two rings of a sunken edge: shadow above and left, light below and right.
const QColor kOuterShadow(128, 128, 128);
const QColor kOuterLight(255, 255, 255);
const QColor kInnerShadow(64, 64, 64);
const QColor kInnerLight(212, 208, 200);

} // namespace

ViewBox::ViewBox(LevelView& view, QWidget* parent)
    : QWidget(parent), canvas_(new ViewCanvas(view, this)) {
    canvas_->setObjectName("Picture1Area");
    canvas_->move(layout::kViewBorder, layout::kViewBorder);
}

void ViewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    // Each ring: its top and left edges, then its bottom and right edges over the corners.
    auto ring = [&](int inset, const QColor& shadow, const QColor& light) {
        p.fillRect(inset, inset, w - 2 * inset, 1, shadow);
        p.fillRect(inset, inset, 1, h - 2 * inset, shadow);
        p.fillRect(inset, h - 1 - inset, w - 2 * inset, 1, light);
        p.fillRect(w - 1 - inset, inset, 1, h - 2 * inset, light);
    };
    ring(0, kOuterShadow, kOuterLight);
    ring(1, kInnerShadow, kInnerLight);
}

} // namespace plimbo
