// "Show reach" of the proof's result box: the cells the proof's player reached tinted over
// the view, and the furthest point marked, until the next edit or Esc in the view.
#pragma once

#include "editor/core/ViewMapping.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plimbo {

// The cells of a reach file (plimbo-prove --reach): "W,H", then rows of "#" and ".".
struct ReachCells {
    int columns = 0;
    int rows = 0;
    std::vector<bool> reached; // row by row
    bool At(int col, int row) const {
        return col >= 0 && row >= 0 && col < columns && row < rows &&
               reached[static_cast<std::size_t>(row * columns + col)];
    }
};
// Nothing when `text` is not a reach file.
std::optional<ReachCells> ParseReach(const std::string& text);
// "column C, row R" in a verdict line (the furthest point), else the reached cell furthest
// right (the lowest of that column), else nothing.
std::optional<std::pair<int, int>> FurthestPoint(const std::string& verdict,
                                                 const ReachCells& cells);

// A see-through child of the view's drawing area `view`, over it. `mapping` tells where the
// cells lie now. Esc in the view ends the show; so does the next change of the grid, for which
// the window calls Clear() from the document's change listener.
class ReachOverlay : public QWidget {
    Q_OBJECT
public:
    ReachOverlay(QWidget* view, std::function<ViewMapping()> mapping);

    // Shows `cells` (of the grid as it is now) with the furthest point `furthest`.
    void Show(ReachCells cells, std::optional<std::pair<int, int>> furthest);
    // Ends the show; nothing when none is on.
    void Clear();
    bool Showing() const { return showing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* view_;
    std::function<ViewMapping()> mapping_;
    ReachCells cells_;
    std::optional<std::pair<int, int>> furthest_;
    bool showing_ = false;
};

} // namespace plimbo
