// Presenting the view's pixels, passing mouse events to it, wheel and keys, the cell's tooltip.
#include "editor/ui/ViewCanvas.h"

#include "editor/ui/ToolInput.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <vector>

namespace plimbo {
namespace {

// One notch of a mouse wheel, in the eighths of a degree Qt counts.
constexpr int kNotch = 120;

// The keys that scroll the view: the arrows by a cell, Page Up and Page Down by a page. Home
// and End reach the first and last column; with Ctrl the corners of the grid.
struct ScrollKey {
    int key;
    ScrollRequest request;
};

constexpr std::array<ScrollKey, 8> kScrollKeys{{
    {Qt::Key_Left, {ScrollAxis::Horizontal, ScrollStep::Cells, -1}},
    {Qt::Key_Right, {ScrollAxis::Horizontal, ScrollStep::Cells, 1}},
    {Qt::Key_Up, {ScrollAxis::Vertical, ScrollStep::Cells, -1}},
    {Qt::Key_Down, {ScrollAxis::Vertical, ScrollStep::Cells, 1}},
    {Qt::Key_PageUp, {ScrollAxis::Vertical, ScrollStep::Pages, -1}},
    {Qt::Key_PageDown, {ScrollAxis::Vertical, ScrollStep::Pages, 1}},
    {Qt::Key_Home, {ScrollAxis::Horizontal, ScrollStep::ToStart}},
    {Qt::Key_End, {ScrollAxis::Horizontal, ScrollStep::ToEnd}},
}};

} // namespace

bool IsScrollKey(int key) {
    return std::any_of(kScrollKeys.begin(), kScrollKeys.end(),
                       [key](const ScrollKey& k) { return k.key == key; });
}

namespace {

QString HintText(const std::optional<std::string>& hint) {
    return hint ? QString::fromStdString(*hint) : QString();
}

} // namespace

ViewCanvas::ViewCanvas(LevelView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives the view the keyboard, so the arrow keys then scroll it; Tab reaches it too.
    setFocusPolicy(Qt::StrongFocus);
    resize(LevelView::kWidth, LevelView::kHeight);
    view_.SetDrawnListener([this](const PixelRect& r) {
        const QRect rect(r.left, r.top, r.Width(), r.Height());
        drawnNotShown_ += rect;
        update(rect);
        if (drawnHook_) {
            drawnHook_();
        }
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
    if (tools_) {
        tools_->MouseDown(event->position().x(), event->position().y(),
                          static_cast<int>(event->buttons().toInt()),
                          ToolModifiers(event->modifiers()));
    }
}

void ViewCanvas::SetZoomHandler(std::function<void(int, QPointF)> handler) {
    zoom_ = std::move(handler);
}

void ViewCanvas::SetPointerListener(std::function<void(std::optional<QPointF>)> listener) {
    pointer_ = std::move(listener);
}

void ViewCanvas::SetDrawnHook(std::function<void()> hook) {
    drawnHook_ = std::move(hook);
}

void ViewCanvas::leaveEvent(QEvent* event) {
    if (pointer_) {
        pointer_(std::nullopt);
    }
    QWidget::leaveEvent(event);
}

void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (pointer_) {
        pointer_(event->position());
    }
    if (tools_) {
        tools_->MouseMove(static_cast<int>(event->buttons().toInt()), event->position().x(),
                          event->position().y(), ToolModifiers(event->modifiers()));
    } else {
        view_.Hover(event->position().x(), event->position().y());
    }
    // A tooltip already shown follows the pointer from cell to cell.
    if (QToolTip::isVisible()) {
        const QString text = HintText(view_.CellHint(event->position().x(), event->position().y()));
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPosition().toPoint(), text, this);
        }
    }
}

void ViewCanvas::SetScrollHandler(std::function<void(const ScrollRequest&)> handler) {
    scroll_ = std::move(handler);
}

bool ViewCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = HintText(view_.CellHint(help->pos().x(), help->pos().y()));
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ViewCanvas::keyPressEvent(QKeyEvent* event) {
    if (ToolKeyPressed(event)) {
        return;
    }
    const auto found = std::find_if(kScrollKeys.begin(), kScrollKeys.end(),
                                    [event](const ScrollKey& k) { return k.key == event->key(); });
    if (found == kScrollKeys.end()) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::vector<ScrollRequest> requests{found->request};
    const ScrollStep step = found->request.step;
    const bool reach = step == ScrollStep::ToStart || step == ScrollStep::ToEnd;
    if (reach && (event->modifiers() & Qt::ControlModifier)) {
        requests.push_back({ScrollAxis::Vertical, step});
    }
    for (const ScrollRequest& r : requests) {
        if (scroll_) {
            scroll_(r);
        }
    }
}

void ViewCanvas::wheelEvent(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Away from the user makes the cells larger, one step a notch.
        zoomRest_ += delta.y() != 0 ? delta.y() : delta.x();
        const int steps = zoomRest_ / kNotch;
        zoomRest_ -= steps * kNotch;
        if (zoom_ && steps != 0) {
            zoom_(steps, event->position());
        }
        event->accept();
        return;
    }
    // Shift turns the wheel sideways; a touchpad's horizontal wheel is sideways already.
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) {
        delta = {delta.y(), 0};
    }
    wheelRest_ += delta;
    const int lines = std::max(1, QApplication::wheelScrollLines());
    // Turning away from the user (a positive delta) moves towards the start, as on the bars.
    const int cols = -(wheelRest_.x() * lines) / kNotch;
    const int rows = -(wheelRest_.y() * lines) / kNotch;
    wheelRest_ -= QPoint(-cols * kNotch / lines, -rows * kNotch / lines);
    if (scroll_ && cols != 0) {
        scroll_({ScrollAxis::Horizontal, ScrollStep::Cells, cols});
    }
    if (scroll_ && rows != 0) {
        scroll_({ScrollAxis::Vertical, ScrollStep::Cells, rows});
    }
    event->accept();
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (tools_) {
        tools_->MouseUp(static_cast<int>(event->buttons().toInt()), event->position().x(),
                        event->position().y(), ToolModifiers(event->modifiers()));
    }
}

bool ViewCanvas::ToolKeyPressed(QKeyEvent* event) {
    if (tools_ == nullptr) {
        return false;
    }
    if (const char letter = ToolLetterOf(*event); letter != 0) {
        return tools_->ChooseByKey(letter);
    }
    const std::optional<ToolKey> key = ToolKeyOf(*event);
    if (!key) {
        return false;
    }
    const QPoint at = mapFromGlobal(QCursor::pos());
    std::optional<std::pair<double, double>> pointer;
    if (rect().contains(at)) {
        pointer = std::pair{double(at.x()), double(at.y())};
    }
    return tools_->Key(*key, pointer);
}

} // namespace plimbo
