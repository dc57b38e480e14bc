// The reach drawn over the view.
#include "editor/ui/ReachOverlay.h"

#include "level/Grid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <sstream>

namespace plimbo {
namespace {

// A light blue wash over reached cells; the furthest point in red.
const QColor kReachedTint(0, 120, 255, 80);
const QColor kFurthest(220, 0, 0);
constexpr int kFurthestPen = 2;

} // namespace

std::optional<ReachCells> ParseReach(const std::string& text) {
    std::istringstream in(text);
    std::string header;
    if (!std::getline(in, header)) {
        return std::nullopt;
    }
    int lastCol = -1;
    int lastRow = -1;
    char comma = 0;
    std::istringstream h(header);
    if (!(h >> lastCol >> comma >> lastRow) || comma != ',' || lastCol < 0 || lastRow < 0 ||
        lastCol > kMaxGridIndex || lastRow > kMaxGridIndex) {
        return std::nullopt;
    }
    ReachCells cells;
    cells.columns = lastCol + 1;
    cells.rows = lastRow + 1;
    cells.reached.assign(static_cast<std::size_t>(cells.columns * cells.rows), false);
    std::string line;
    for (int r = 0; r < cells.rows; ++r) {
        if (!std::getline(in, line) || static_cast<int>(line.size()) != cells.columns) {
            return std::nullopt;
        }
        for (int c = 0; c < cells.columns; ++c) {
            cells.reached[static_cast<std::size_t>(r * cells.columns + c)] = line[c] == '#';
        }
    }
    return cells;
}

std::optional<std::pair<int, int>> FurthestPoint(const std::string& verdict,
                                                 const ReachCells& cells) {
    static const QRegularExpression kPoint(R"(column (\d+), row (\d+))");
    const QRegularExpressionMatch m = kPoint.match(QString::fromStdString(verdict));
    if (m.hasMatch()) {
        return std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
    }
    for (int c = cells.columns - 1; c >= 0; --c) {
        for (int r = cells.rows - 1; r >= 0; --r) {
            if (cells.At(c, r)) {
                return std::pair{c, r};
            }
        }
    }
    return std::nullopt;
}

ReachOverlay::ReachOverlay(QWidget* view, std::function<ViewMapping()> mapping)
    : QWidget(view), view_(view), mapping_(std::move(mapping)) {
    setObjectName("ReachOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(view_->rect());
    view_->installEventFilter(this);
    hide();
}

void ReachOverlay::Show(ReachCells cells, std::optional<std::pair<int, int>> furthest) {
    cells_ = std::move(cells);
    furthest_ = furthest;
    showing_ = true;
    setGeometry(view_->rect());
    show();
    raise();
    update();
}

void ReachOverlay::Clear() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    hide();
}

void ReachOverlay::paintEvent(QPaintEvent*) {
    if (!showing_) {
        return;
    }
    QPainter p(this);
    const ViewMapping m = mapping_();
    const CellBlock visible = m.VisibleCells().Intersected({0, 0, cells_.columns, cells_.rows});
    for (int r = visible.top; r < visible.bottom; ++r) {
        for (int c = visible.left; c < visible.right; ++c) {
            if (cells_.At(c, r)) {
                p.fillRect(m.originX + c * m.cellPx, m.originY + r * m.cellPx, m.cellPx, m.cellPx,
                           kReachedTint);
            }
        }
    }
    if (furthest_) {
        const int x = m.originX + furthest_->first * m.cellPx;
        const int y = m.originY + furthest_->second * m.cellPx;
        p.setPen(QPen(kFurthest, kFurthestPen));
        p.drawRect(x + 1, y + 1, m.cellPx - 2, m.cellPx - 2);
        p.drawLine(x + 1, y + 1, x + m.cellPx - 2, y + m.cellPx - 2);
        p.drawLine(x + m.cellPx - 2, y + 1, x + 1, y + m.cellPx - 2);
    }
}

bool ReachOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::Resize) {
            setGeometry(view_->rect());
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && showing_) {
            Clear();
        } else if (event->type() == QEvent::Paint && showing_) {
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace plimbo
