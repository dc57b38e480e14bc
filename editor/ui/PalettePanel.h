// The palette panel of a wider window: every tile's picture in a grid; a click chooses it.
#pragma once

#include "editor/core/CellPictures.h"

#include <QWidget>
#include <functional>

namespace plimbo {

// Shows the palette in its order, four pictures a row, the chosen one outlined. The window
// keeps it and the list agreeing: a click reports the index, SetChosen shows the list's.
class PalettePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kPitch = 20; // a picture and its frame

    PalettePanel(const CellPictureBook& pictures, QWidget* parent);

    void SetChooseHandler(std::function<void(int index)> handler);
    void SetChosen(int index);
    int Chosen() const { return chosen_; }
    // The palette entry drawn at (x, y), or -1.
    static int IndexAt(int x, int y);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const CellPictureBook& pictures_;
    std::function<void(int)> choose_;
    int chosen_ = -1;
};

} // namespace plimbo
