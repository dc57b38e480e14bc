// Whether a button's click was made with Shift held, which the clicked signal does not say.
#pragma once

#include <QObject>

class QAbstractButton;

namespace plimbo {

// A child of the button it watches; reads the modifiers of the mouse and key events that end
// in a click.
class ClickModifiers : public QObject {
    Q_OBJECT
public:
    explicit ClickModifiers(QAbstractButton* button);
    bool Shift() const { return shift_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shift_ = false;
};

} // namespace plimbo
