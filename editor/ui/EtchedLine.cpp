// Drawing the separator.
#include "editor/ui/EtchedLine.h"

#include <QPainter>

namespace plimbo {
namespace {

const QColor kGrooveColour(128, 128, 128);
const QColor kRidgeColour(255, 255, 255);

} // namespace

EtchedLine::EtchedLine(QWidget* parent) : QWidget(parent) {}

void EtchedLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), 1, kGrooveColour);
    p.fillRect(0, 1, width(), 1, kRidgeColour);
}

} // namespace plimbo
