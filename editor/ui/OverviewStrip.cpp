// Drawing the small level and the view's rectangle; moving the view from the strip.
#include "editor/ui/OverviewStrip.h"

#include <QMouseEvent>
#include <QPainter>

namespace plimbo {

OverviewStrip::OverviewStrip(const EditorModel& model, const LevelView& view, QWidget* parent)
    : QWidget(parent), model_(model), view_(view) {
    setCursor(Qt::PointingHandCursor);
}

void OverviewStrip::SetMoveHandler(std::function<void(int, int)> handler) {
    move_ = std::move(handler);
}

void OverviewStrip::LevelChanged() {
    pending_.Whole();
    update();
}

void OverviewStrip::CellsChanged(const CellChanges& changes) {
    pending_.Add(changes);
    update();
}

void OverviewStrip::paintEvent(QPaintEvent*) {
    if (pending_.whole || !pending_.cells.empty()) {
        level_.Draw(model_.Cells(), view_.Pictures(), pending_);
        pending_ = {};
    }
    // Drawn straight from the picture's pixels, no copy.
    const PixelSurface& pixels = level_.Pixels();
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(),
                       pixels.Height(), pixels.Width() * static_cast<int>(sizeof(Pixel)),
                       QImage::Format_RGB32);
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kEdgeColour));
    const int cols = model_.Cells().Columns();
    const int rows = model_.Cells().Rows();
    const OverviewFit fit = OverviewFit::Of(cols, rows, width(), height());
    p.drawImage(QRectF(fit.left, fit.top, fit.cellPx * cols, fit.cellPx * rows), image);
    // The view's rectangle, as much of it as lies on the level.
    const ViewMapping m = view_.Mapping();
    const ViewMapping::Area seen = m.AreaInCells();
    const double right = std::min(seen.right, static_cast<double>(cols));
    const double bottom = std::min(seen.bottom, static_cast<double>(rows));
    p.setPen(QColor::fromRgb(kHighlightColour));
    p.drawRect(QRectF(fit.left + seen.left * fit.cellPx, fit.top + seen.top * fit.cellPx,
                      std::max((right - seen.left) * fit.cellPx - 1, 1.0),
                      std::max((bottom - seen.top) * fit.cellPx - 1, 1.0)));
}

void OverviewStrip::MoveTo(QPointF at) {
    const int cols = model_.Cells().Columns();
    const int rows = model_.Cells().Rows();
    const auto [col, row] =
        OverviewFit::Of(cols, rows, width(), height()).CellAt(at.x(), at.y(), cols, rows);
    if (move_) {
        move_(col, row);
    }
}

void OverviewStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        MoveTo(event->position());
    }
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        MoveTo(event->position());
    }
}

} // namespace plimbo
