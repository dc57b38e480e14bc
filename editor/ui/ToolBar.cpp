// The tool buttons, their pictures from the tools' rows, and where the bar lies.
#include "editor/ui/ToolBar.h"

#include "editor/ui/WindowLayout.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

namespace plimbo {
namespace {

constexpr QRgb kInk = qRgb(0, 0, 0);
constexpr int kButtonSide = 24;
constexpr int kButtonGap = 1;

QIcon PictureOf(const ToolInfo& info) {
    QImage image(ToolInfo::kPictureSide, ToolInfo::kPictureSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < ToolInfo::kPictureSide; ++y) {
        for (int x = 0; x < ToolInfo::kPictureSide && info.picture[y][x] != '\0'; ++x) {
            if (info.picture[y][x] == '#') {
                image.setPixel(x, y, kInk);
            }
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

ToolBar::ToolBar(ToolBox& tools, QWidget* window) : QWidget(window), tools_(tools) {
    setObjectName("ToolBar");
    for (int i = 0; i < tools_.Count(); ++i) {
        const ToolInfo& info = tools_.Info(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QString("Tool") + info.name);
        b->setIcon(PictureOf(info));
        b->setIconSize(QSize(ToolInfo::kPictureSide, ToolInfo::kPictureSide));
        b->setToolTip(QString::fromUtf8(info.tooltip));
        b->setCheckable(true);
        // The view keeps the keys: a click on the bar does not take them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(i * (kButtonSide + kButtonGap), 0, kButtonSide, kButtonSide);
        connect(b, &QToolButton::clicked, this, [this, i] {
            tools_.Choose(i);
            FollowTools();
        });
        buttons_.push_back(b);
    }
    resize(tools_.Count() * (kButtonSide + kButtonGap), kButtonSide);
    FollowTools();
    window->installEventFilter(this);
    Place();
}

void ToolBar::FollowTools() {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        buttons_[static_cast<std::size_t>(i)]->setChecked(i == tools_.Active());
    }
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        Place();
    }
    return QWidget::eventFilter(watched, event);
}

void ToolBar::Place() {
    const int grown = parentWidget()->width() - layout::kInnerWidth;
    // Between the palette's lower edge and the name box, moved along with the right column.
    const int top = layout::kPalette.top + layout::kPalette.height + 2;
    move(layout::kPalette.left + std::max(grown, 0), top);
    setVisible(grown > 0);
}

} // namespace plimbo
