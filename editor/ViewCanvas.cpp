// Presenting the view's pixels and passing mouse events to it.
#include "editor/ViewCanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace plimbo {

ViewCanvas::ViewCanvas(LevelView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFixedSize(LevelView::kWidth, LevelView::kHeight);
    view_.SetDrawnListener([this](const PixelRect& r) {
        const QRect rect(r.left, r.top, r.Width(), r.Height());
        drawnNotShown_ += rect;
        update(rect);
    });
}

void ViewCanvas::paintEvent(QPaintEvent* event) {
    const QRegion fromSystem = event->region() - drawnNotShown_;
    drawnNotShown_ -= event->region();
    for (const QRect& r : fromSystem) {
        view_.Repaint({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    const PixelSurface& pixels = view_.Pixels();
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(),
                       pixels.Height(), pixels.Width() * static_cast<int>(sizeof(Pixel)),
                       QImage::Format_RGB32);
    QPainter painter(this);
    for (const QRect& r : event->region()) {
        painter.drawImage(r, image, r);
    }
}

void ViewCanvas::mousePressEvent(QMouseEvent* event) {
    view_.MouseDown(event->position().x(), event->position().y());
}

void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    view_.MouseMove(static_cast<int>(event->buttons().toInt()), event->position().x(),
                    event->position().y());
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    view_.MouseUp(static_cast<int>(event->buttons().toInt()));
}

} // namespace plimbo
