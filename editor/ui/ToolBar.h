// The tool bar: a button with a picture and a tooltip for each of the view's tools.
#pragma once

#include "editor/core/tools/ToolBox.h"

#include <QWidget>
#include <vector>

class QToolButton;

namespace plimbo {

// A child of the editor's window, in the gap of the right-hand column between the palette and
// the name box. It shows only while the window is wider than its first size, and keeps to the
// right-hand column as the window grows. The button of the active tool is down; a click on a
// button chooses its tool. `tools` must outlive the bar.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    ToolBar(ToolBox& tools, QWidget* window);

    // The active tool's button is down; called when the tools tell of a change.
    void FollowTools();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shown or hidden and placed for the window's width.
    void Place();

    ToolBox& tools_;
    std::vector<QToolButton*> buttons_;
};

} // namespace plimbo
