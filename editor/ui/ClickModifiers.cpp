// Watching the events that end in a button's click.
#include "editor/ui/ClickModifiers.h"

#include <QAbstractButton>
#include <QInputEvent>

namespace plimbo {

ClickModifiers::ClickModifiers(QAbstractButton* button) : QObject(button) {
    button->installEventFilter(this);
}

bool ClickModifiers::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        shift_ = (static_cast<QInputEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimbo
