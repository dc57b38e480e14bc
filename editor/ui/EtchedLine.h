// `Line1`: the etched separator, a grey line over a white one.
#pragma once

#include <QWidget>

namespace plimbo {

class EtchedLine : public QWidget {
    Q_OBJECT
public:
    explicit EtchedLine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace plimbo
