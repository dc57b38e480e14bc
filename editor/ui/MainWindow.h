// The editor's window `Form1`: its controls, the commands behind them, the slide-in.
#pragma once

#include "editor/core/EditorModel.h"
#include "editor/core/FileCommands.h"
#include "editor/core/LevelView.h"
#include "editor/core/tools/ToolBox.h"
#include "editor/ui/SystemClipboard.h"
#include "editor/ui/ViewCanvas.h"
#include "editor/ui/WindowLayout.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStringListModel;

namespace plimbo {

class EditorDialogs;
class OverviewStrip;
class PalettePanel;
class LiveVerdict;
class ReachOverlay;
class PlayTest;
class ViewBox;

// The window is laid out in pixels at fixed positions. Members are named by what the control
// does; each child's object name is the one the level maker's documentation uses for it
// (Picture1, Combo1, Text1, Command1 ... Command7, HScroll1, VScroll1, Label1, Label3, Line1),
// which tests and the layout find it by.
//
// The grid exists from construction on; Start() shows the window. Created by main, or by a
// test that hands in its own `dialogs` (kept by reference, must outlive the window) and
// `write`; without `dialogs` the window system's boxes are used.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(std::string levelFolder, PixelSurface sheet, EditorDialogs* dialogs = nullptr,
               WriteFn write = PosixWrite);
    ~MainWindow() override;

    // Places the window below the screen, shows it, slides it up into place, then allows
    // drawing and draws the grid. Runs the window system while it slides.
    void Start();

    const EditorModel& Model() const { return model_; }
    const LevelView& View() const { return view_; }
    // The view's tools (B, R, F, S ...): tests choose them here.
    ToolBox& Tools() { return tools_; }
    // The drawing area of the view, for a repaint from outside.
    QWidget* ViewArea() const;
    // F5 and F6: the game and the proof started on the grid (tests set the programs here).
    PlayTest& Tester() const { return *playTest_; }
    // The badge in the view's corner and its proofs in the background; L turns it off and on.
    LiveVerdict& Live() const { return *live_; }

    // The proof's live verdict, shown at the end of the status line; "" for none.
    void SetVerdictText(const QString& text);
    // What the status line says: the level's size, the cell under the pointer, the zoom and
    // the verdict.
    QString StatusText() const;
    // Cells `cellPx` on a side (one of kCellSizes) about view position `at`, or about the
    // pointer over the view, or the view's middle.
    void ZoomTo(int cellPx, std::optional<QPointF> at);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A level file dropped on the window opens, after the offer to save changes.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void AddShortcuts();
    // The overview, the status line, the palette panel, the name box's list and Esc.
    void BuildExtras();
    // Places everything for the window's size; the view's pixels and bars follow its size.
    void LayOut();
    void ZoomBy(int steps, std::optional<QPointF> at);
    void ShowStatus();
    // Ctrl+Shift+R: the size box, and the grid given the size chosen there.
    void AskSize();
    // After a command: the scroll bars and buttons follow the model, then the view is drawn.
    void ShowModel();
    void ScrollChanged(ScrollAxis axis, int value);
    // The wheel or a key over the view: moves a scroll bar, whose change handling follows.
    void Scroll(const ScrollRequest& request);
    // F5 and Shift+F5: the grid played in the game, Shift at the cell under the pointer.
    void PlayGrid(bool atPointer);
    // The completer of the name box offers the level files there are now.
    void RefreshLevelNames();
    std::string TypedName() const;

    EditorModel model_;
    LevelView view_;
    SystemClipboard clipboard_;
    ToolBox tools_;
    std::unique_ptr<EditorDialogs> ownDialogs_;
    EditorDialogs& dialogs_;
    FileCommands commands_;
    PlayTest* playTest_ = nullptr; // a child of the window
    LiveVerdict* live_ = nullptr;  // a child of the view
    ReachOverlay* reach_ = nullptr; // over the view: "Show reach" of the proof's box

    ViewBox* viewBox_ = nullptr;
    QScrollBar* columnBar_ = nullptr;
    QScrollBar* rowBar_ = nullptr;
    QComboBox* palette_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QStringListModel* levelNames_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* addColumnButton_ = nullptr;
    QPushButton* removeColumnButton_ = nullptr;
    QPushButton* addRowButton_ = nullptr;
    std::vector<std::pair<QWidget*, layout::Box>> rightColumn_;
    OverviewStrip* overview_ = nullptr;
    QLabel* status_ = nullptr;
    PalettePanel* palettePanel_ = nullptr;
    bool overviewWanted_ = true;
    std::optional<QPointF> pointer_; // over the view
    QString verdict_;
};

} // namespace plimbo
