// Drawing the palette's pictures and choosing one with a click.
#include "editor/ui/PalettePanel.h"

#include "editor/core/LevelView.h"
#include "editor/ui/SheetImage.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace plimbo {
namespace {

constexpr int kInset = (PalettePanel::kPitch - kDefaultCellPx) / 2;

} // namespace

PalettePanel::PalettePanel(const CellPictureBook& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {}

void PalettePanel::SetChooseHandler(std::function<void(int)> handler) {
    choose_ = std::move(handler);
}

void PalettePanel::SetChosen(int index) {
    if (index != chosen_) {
        chosen_ = index;
        update();
    }
}

int PalettePanel::IndexAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kColumns * kPitch) {
        return -1;
    }
    const int index = (y / kPitch) * kColumns + x / kPitch;
    return index < kPaletteSize ? index : -1;
}

void PalettePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < kPaletteSize; ++i) {
        const int left = (i % kColumns) * kPitch;
        const int top = (i / kColumns) * kPitch;
        const auto code = static_cast<std::uint8_t>(PaletteCode(i));
        p.drawImage(left + kInset, top + kInset, ImageOf(pictures_.Of(code, kDefaultCellPx)));
        if (i == chosen_) {
            p.setPen(QColor::fromRgb(kHighlightColour));
            p.drawRect(left, top, kPitch - 1, kPitch - 1);
        }
    }
}

void PalettePanel::mousePressEvent(QMouseEvent* event) {
    const int index =
        IndexAt(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
    if (index >= 0 && choose_) {
        choose_(index);
    }
}

bool PalettePanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = IndexAt(help->pos().x(), help->pos().y());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(
                help->globalPos(),
                QString::fromUtf8(EditorLabelOf(static_cast<std::uint8_t>(PaletteCode(index)))),
                this);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace plimbo
