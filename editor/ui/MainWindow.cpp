// Building the window, wiring its controls to the commands, sliding it in.
#include "editor/ui/MainWindow.h"

#include "base/Paths.h"
#include "editor/core/CellPictures.h"
#include "editor/core/LevelNames.h"
#include "editor/core/SlideIn.h"
#include "editor/ui/ClickModifiers.h"
#include "editor/ui/EtchedLine.h"
#include "editor/ui/LiveVerdict.h"
#include "editor/ui/OverviewStrip.h"
#include "editor/ui/PalettePanel.h"
#include "editor/ui/PlayLinkCopy.h"
#include "editor/ui/PlayTest.h"
#include "editor/ui/QtDialogs.h"
#include "editor/ui/ReachOverlay.h"
#include "editor/ui/SheetImage.h"
#include "editor/ui/ToolBar.h"
#include "editor/ui/ViewBox.h"
#include "editor/ui/WindowLayout.h"
#include "level/Catalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStringListModel>
#include <functional>
#include <utility>

namespace plimbo {
namespace {

constexpr const char* kCaption = "Plimbomaker";
constexpr int kFontPixels = 11;
constexpr int kScrollStep = 1;
constexpr int kShiftResizeStep = 10;

void Place(QWidget* w, const layout::Box& box, const char* name) {
    w->setObjectName(name);
    w->setGeometry(box.left, box.top, box.width, box.height);
}

QPushButton* AddButton(QWidget* parent, const char* caption, const layout::Box& box,
                       const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setAutoDefault(false);
    Place(b, box, name);
    return b;
}

QScrollBar* AddScrollBar(QWidget* parent, Qt::Orientation o, const layout::Box& box,
                         const char* name) {
    auto* s = new QScrollBar(o, parent);
    s->setRange(0, 0);
    s->setSingleStep(kScrollStep);
    s->setPageStep(kScrollStep);
    // The view follows the bar when a value is set, not while the box is dragged.
    s->setTracking(false);
    // A click on a bar leaves the keys where they were, so the view's keys keep working.
    s->setFocusPolicy(Qt::NoFocus);
    Place(s, box, name);
    return s;
}

void AddLabel(QWidget* parent, const char* caption, const layout::Box& box, const char* name) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Place(l, box, name);
}

} // namespace

MainWindow::MainWindow(std::string levelFolder, PixelSurface sheet, EditorDialogs* dialogs,
                       WriteFn write)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      model_(std::move(levelFolder), std::move(write)), view_(model_, std::move(sheet)),
      tools_(model_, view_, clipboard_),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_), commands_(model_, dialogs_) {
    setAcceptDrops(true);
    setObjectName("Form1");
    setWindowTitle(kCaption);
    // The first size is also the least: every control of it stays where it is.
    setMinimumSize(layout::kInnerWidth, layout::kInnerHeight);
    resize(layout::kInnerWidth, layout::kInnerHeight);
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    BuildControls();
    playTest_ = new PlayTest(this, dialogs_, ProgramsBeside(ProgramFolder()));
    AddShortcuts();
    LayOut();
    const std::string prove = ProgramsBeside(ProgramFolder()).prove;
    live_ = new LiveVerdict(
        ViewArea(), [this]() -> const Grid& { return model_.Cells(); },
        QFileInfo::exists(QString::fromStdString(prove)) ? ProgramProver(prove) : nullptr,
        [this](const QString& text) { SetVerdictText(text); });
    reach_ = new ReachOverlay(ViewArea(), [this] { return view_.Mapping(); });
    // Both follow the grid's own change record, so an edit, an undo or an open reaches them
    // the moment it happens.
    model_.SetCellsChangedListener([this] {
        live_->GridChanged();
        reach_->Clear();
    });
    playTest_->SetReachShower([this](const std::string& text, const std::string& verdict) {
        if (const std::optional<ReachCells> cells = ParseReach(text)) {
            reach_->Show(*cells, FurthestPoint(verdict, *cells));
        }
    });
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::ViewArea() const {
    return viewBox_->Canvas();
}

void MainWindow::BuildControls() {
    viewBox_ = new ViewBox(view_, this);
    Place(viewBox_, layout::kViewBox, "Picture1");
    viewBox_->Canvas()->SetScrollHandler([this](const ScrollRequest& r) { Scroll(r); });
    viewBox_->Canvas()->SetTools(&tools_);
    viewBox_->Canvas()->SetZoomHandler([this](int steps, QPointF at) { ZoomBy(steps, at); });
    viewBox_->Canvas()->SetPointerListener([this](std::optional<QPointF> at) {
        pointer_ = at;
        ShowStatus();
    });
    viewBox_->Canvas()->SetDrawnHook([this] { overview_->CellsChanged(model_.TakeCellChanges()); });

    rowBar_ = AddScrollBar(this, Qt::Vertical, layout::kRowBar, "VScroll1");
    columnBar_ = AddScrollBar(this, Qt::Horizontal, layout::kColumnBar, "HScroll1");
    connect(columnBar_, &QScrollBar::valueChanged, this,
            [this](int v) { ScrollChanged(ScrollAxis::Horizontal, v); });
    connect(rowBar_, &QScrollBar::valueChanged, this,
            [this](int v) { ScrollChanged(ScrollAxis::Vertical, v); });

    palette_ = new QComboBox(this);
    // Each entry shows the cell's picture as the view draws it beside its label.
    palette_->setIconSize(QSize(kDefaultCellPx, kDefaultCellPx));
    for (const CellInfo& info : CellCatalogue()) {
        if (info.palette != kNoPalette) {
            const auto code = static_cast<std::uint8_t>(info.code);
            const QIcon picture(
                QPixmap::fromImage(ImageOf(view_.Pictures().Of(code, kDefaultCellPx))));
            palette_->insertItem(info.palette, picture, QString::fromUtf8(EditorLabelOf(code)));
        }
    }
    palette_->setCurrentIndex(-1);
    palette_->setMaxVisibleItems(kPaletteSize);
    Place(palette_, layout::kPalette, "Combo1");
    connect(palette_, &QComboBox::currentIndexChanged, this, [this](int i) {
        model_.ChoosePalette(i);
        palettePanel_->SetChosen(i);
    });
    // Once a tile is chosen from the list, the keys go back to the view.
    connect(palette_, &QComboBox::activated, this, [this] { ViewArea()->setFocus(); });
    // A tile picked with Ctrl+click shows in the list.
    auto* toolBar = new ToolBar(tools_, this);
    tools_.SetListener([this, toolBar](ToolChange change) {
        if (change == ToolChange::Picked) {
            palette_->setCurrentIndex(model_.PaletteIndex());
        } else {
            toolBar->FollowTools();
        }
    });

    nameBox_ = new QLineEdit(this);
    Place(nameBox_, layout::kNameBox, "Text1");
    levelNames_ = new QStringListModel(this);
    // Before the completer's own handling of the edit, so it completes from the folder as it is.
    connect(nameBox_, &QLineEdit::textEdited, this, [this] { RefreshLevelNames(); });
    auto* completer = new QCompleter(levelNames_, this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    nameBox_->setCompleter(completer);
    RefreshLevelNames();

    saveButton_ = AddButton(this, "Lagre", layout::kSaveButton, "Command1");
    connect(saveButton_, &QPushButton::clicked, this, [this] { commands_.SaveTyped(TypedName()); });
    openButton_ = AddButton(this, "Åpne", layout::kOpenButton, "Command2");
    connect(openButton_, &QPushButton::clicked, this, [this] {
        if (commands_.OpenTyped(TypedName())) {
            ShowModel();
        }
    });
    newButton_ = AddButton(this, "Ny", layout::kNewButton, "Command3");
    connect(newButton_, &QPushButton::clicked, this, [this] {
        if (commands_.MakeNew()) {
            ShowModel();
        }
    });
    // With Shift a click changes the size by kShiftResizeStep, as one step.
    auto resize = [this](QPushButton* button, bool (EditorModel::*command)(), ResizeKind kind) {
        auto* modifiers = new ClickModifiers(button);
        connect(button, &QPushButton::clicked, this, [this, command, kind, modifiers] {
            if (modifiers->Shift() ? model_.ResizeBy(kind, kShiftResizeStep)
                                   : (model_.*command)()) {
                ShowModel();
            }
        });
    };
    addColumnButton_ = AddButton(this, "+", layout::kAddColumnButton, "Command4");
    resize(addColumnButton_, &EditorModel::AddColumn, ResizeKind::AddColumn);
    removeColumnButton_ = AddButton(this, "-", layout::kRemoveColumnButton, "Command5");
    resize(removeColumnButton_, &EditorModel::RemoveColumn, ResizeKind::RemoveColumn);
    addRowButton_ = AddButton(this, "+", layout::kAddRowButton, "Command7");
    resize(addRowButton_, &EditorModel::AddRow, ResizeKind::AddRow);
    auto* removeRowButton = AddButton(this, "-", layout::kRemoveRowButton, "Command6");
    resize(removeRowButton, &EditorModel::RemoveRow, ResizeKind::RemoveRow);

    AddLabel(this, "Width", layout::kWidthLabel, "Label3");
    AddLabel(this, "Height", layout::kHeightLabel, "Label1");
    Place(new EtchedLine(this), layout::kSeparator, "Line1");
    BuildExtras();
    // A click on any button (or its shortcut) gives the keyboard back to the view, so its keys
    // keep working; the name box's list, open or not, has had its turn.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        connect(button, &QPushButton::clicked, this, [this] {
            nameBox_->completer()->popup()->hide();
            ViewArea()->setFocus();
        });
    }
    // The palette has the keys at start-up, as before the view could take them; the view takes
    // them when clicked or reached with Tab.
    palette_->setFocus();
}

void MainWindow::BuildExtras() {
    // The right-hand column keeps its layout against the right edge of a larger window.
    const std::pair<const char*, layout::Box> column[] = {
        {"Combo1", layout::kPalette},
        {"Text1", layout::kNameBox},
        {"Command1", layout::kSaveButton},
        {"Command2", layout::kOpenButton},
        {"Command4", layout::kAddColumnButton},
        {"Label3", layout::kWidthLabel},
        {"Command5", layout::kRemoveColumnButton},
        {"Command7", layout::kAddRowButton},
        {"Label1", layout::kHeightLabel},
        {"Command6", layout::kRemoveRowButton},
        {"Command3", layout::kNewButton},
        {"Line1", layout::kSeparator},
    };
    for (const auto& [name, box] : column) {
        rightColumn_.emplace_back(findChild<QWidget*>(name), box);
    }

    overview_ = new OverviewStrip(model_, view_, this);
    overview_->setObjectName("Overview");
    overview_->SetMoveHandler([this](int col, int row) {
        // The view's middle comes to the cell.
        columnBar_->setValue(col - view_.WholeColumns() / 2);
        rowBar_->setValue(row - view_.WholeRows() / 2);
    });
    overview_->hide();

    status_ = new QLabel(this);
    status_->setObjectName("StatusLine");
    status_->hide();

    palettePanel_ = new PalettePanel(view_.Pictures(), this);
    palettePanel_->setObjectName("PalettePanel");
    palettePanel_->SetChooseHandler([this](int index) { palette_->setCurrentIndex(index); });
    palettePanel_->hide();

    // One click with the name box's completion list open does what it does: the list's own
    // handling would close the list and drop the click.
    QAbstractItemView* list = nameBox_->completer()->popup();
    list->installEventFilter(this);
    // The closed palette passes the view's scrolling keys on: they scroll the view whenever the
    // name box does not have the keyboard (the open list keeps its own keys).
    palette_->installEventFilter(this);
    auto* escape = new QShortcut(Qt::Key_Escape, nameBox_);
    escape->setContext(Qt::WidgetShortcut);
    connect(escape, &QShortcut::activated, this, [this] { ViewArea()->setFocus(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == palette_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsScrollKey(key->key()) && !(key->modifiers() & Qt::AltModifier)) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QApplication::sendEvent(ViewArea(), &copy);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    QAbstractItemView* list = nameBox_->completer()->popup();
    if (watched != list || event->type() != QEvent::MouseButtonPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    if (list->rect().contains(press->position().toPoint())) {
        return false; // a click on the list chooses from it
    }
    // Elsewhere (the name box itself, the palette, another window) the list's own handling
    // closes it and the window system passes the click on.
    QWidget* target = QApplication::widgetAt(press->globalPosition().toPoint());
    auto* button = qobject_cast<QPushButton*>(target);
    if (target == nullptr || target->window() != this ||
        (button == nullptr && target != ViewArea())) {
        return false;
    }
    list->hide();
    if (button != nullptr) {
        if (button->isEnabled()) {
            button->click();
        }
        return true;
    }
    {
        // The click whole: the release the list took would never reach the view.
        const QPointF at = target->mapFromGlobal(press->globalPosition());
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, press->globalPosition(), press->button(),
                          type == QEvent::MouseButtonPress ? press->buttons() : Qt::NoButton,
                          press->modifiers());
            QApplication::sendEvent(target, &e);
        }
        target->setFocus();
    }
    return true;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void MainWindow::LayOut() {
    const layout::Arrangement a = layout::Arrange(width(), height(), overviewWanted_);
    const auto place = [](QWidget* w, const layout::Box& b) {
        w->setGeometry(b.left, b.top, b.width, b.height);
    };
    place(viewBox_, a.view);
    place(rowBar_, a.rowBar);
    place(columnBar_, a.columnBar);
    for (const auto& [widget, box] : rightColumn_) {
        widget->move(box.left + a.rightShift, box.top);
    }
    const auto extra = [&place](QWidget* w, const std::optional<layout::Box>& b) {
        if (b) {
            place(w, *b);
        }
        w->setVisible(b.has_value());
    };
    extra(overview_, a.overview);
    extra(status_, a.status);
    extra(palettePanel_, a.palettePanel);
    const int areaWidth = a.view.width - 2 * layout::kViewBorder;
    const int areaHeight = a.view.height - 2 * layout::kViewBorder;
    viewBox_->Canvas()->setGeometry(layout::kViewBorder, layout::kViewBorder, areaWidth,
                                    areaHeight);
    if (areaWidth != view_.Width() || areaHeight != view_.Height()) {
        view_.SetGeometry(areaWidth, areaHeight, view_.CellPx());
        ShowModel();
    }
}

void MainWindow::ZoomBy(int steps, std::optional<QPointF> at) {
    ZoomTo(LevelView::NextCellSize(view_.CellPx(), steps), at);
}

void MainWindow::ZoomTo(int cellPx, std::optional<QPointF> at) {
    // About the pointer when it is over the view, else about the view's middle.
    const QPointF about = at         ? *at
                          : pointer_ ? *pointer_
                                     : QPointF(view_.Width() / 2.0, view_.Height() / 2.0);
    if (view_.ZoomAbout(cellPx, about.x(), about.y())) {
        ShowModel();
    }
}

void MainWindow::SetVerdictText(const QString& text) {
    verdict_ = text;
    ShowStatus();
}

QString MainWindow::StatusText() const {
    QString text =
        QStringLiteral("Level %1 x %2").arg(model_.Cells().Columns()).arg(model_.Cells().Rows());
    if (pointer_) {
        if (const auto cell = view_.CellAt(pointer_->x(), pointer_->y())) {
            text += QStringLiteral("   Cell (%1, %2)").arg(cell->first).arg(cell->second);
        }
    }
    text += QStringLiteral("   Zoom %1 px").arg(view_.CellPx());
    if (!verdict_.isEmpty()) {
        text += QStringLiteral("   ") + verdict_;
    }
    return text;
}

void MainWindow::ShowStatus() {
    status_->setText(StatusText());
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // M, where no control took the letter (the view, a button): the overview shows or hides.
    if (event->key() == Qt::Key_M && event->modifiers() == Qt::NoModifier) {
        overviewWanted_ = !overviewWanted_;
        LayOut();
        return;
    }
    // L, likewise: the live verdict turns off or on.
    if (event->key() == Qt::Key_L && event->modifiers() == Qt::NoModifier) {
        live_->SetOn(!live_->On());
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::AddShortcuts() {
    // Every key of the window in one table: a key runs a button as a click would, or a step of
    // the history. A text box with the focus keeps its own editing keys (Ctrl+Z there undoes
    // typing).
    auto click = [](QPushButton* button) { return [button] { button->click(); }; };
    auto undo = [this] {
        if (model_.Undo()) {
            ShowModel();
        }
    };
    auto redo = [this] {
        if (model_.Redo()) {
            ShowModel();
        }
    };
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {Qt::CTRL | Qt::Key_S, click(saveButton_)},
        {Qt::CTRL | Qt::Key_O, click(openButton_)},
        {Qt::CTRL | Qt::Key_N, click(newButton_)},
        {Qt::CTRL | Qt::Key_Z, undo},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, redo},
        {Qt::CTRL | Qt::Key_Y, redo},
        {Qt::Key_F5, [this] { PlayGrid(false); }},
        {Qt::SHIFT | Qt::Key_F5, [this] { PlayGrid(true); }},
        {Qt::Key_F6, [this] { playTest_->Prove(model_.Cells()); }},
        {Qt::CTRL | Qt::Key_Plus, [this] { ZoomBy(1, std::nullopt); }},
        {Qt::CTRL | Qt::Key_Equal, [this] { ZoomBy(1, std::nullopt); }},
        {Qt::CTRL | Qt::Key_Minus, [this] { ZoomBy(-1, std::nullopt); }},
        {Qt::CTRL | Qt::Key_0, [this] { ZoomTo(kDefaultCellPx, std::nullopt); }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_R, [this] { AskSize(); }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, [this] { CopyPlayLink(model_.Cells()); }},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

void MainWindow::AskSize() {
    const auto choice = dialogs_.AskSize(
        {model_.Cells().Columns(), model_.Cells().Rows(), GrowSide::End, GrowSide::End});
    if (choice &&
        model_.Reshape(choice->columns, choice->rows, choice->horizontal, choice->vertical)) {
        ShowModel();
    }
}

namespace {

// The one local level file a drag carries, or "".
QString DroppedLevel(const QMimeData* data) {
    if (data == nullptr || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return {};
    }
    const QString path = data->urls().front().toLocalFile();
    return path.endsWith(kLevelExtension) ? path : QString();
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedLevel(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedLevel(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    if (commands_.OpenDropped(path.toStdString())) {
        nameBox_->setText(QString::fromStdString(model_.LevelName()));
        ShowModel();
    }
}

void MainWindow::PlayGrid(bool atPointer) {
    std::optional<std::pair<int, int>> start;
    if (atPointer) {
        const QPoint at = ViewArea()->mapFromGlobal(QCursor::pos());
        const auto cell = view_.CellAt(at.x(), at.y());
        if (!cell) {
            dialogs_.ShowError("Point at a cell of the level for Shift+F5: the game starts there.",
                               kCaption, "");
            return;
        }
        start = *cell;
    }
    playTest_->Play(model_.Cells(), start);
}

std::string MainWindow::TypedName() const {
    return nameBox_->text().toStdString();
}

void MainWindow::ShowModel() {
    for (auto [bar, state] :
         {std::pair{columnBar_, model_.HScroll()}, std::pair{rowBar_, model_.VScroll()}}) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, state.Reach().Value());
        bar->setValue(state.value.Value());
    }
    addColumnButton_->setEnabled(model_.CanAddColumn());
    removeColumnButton_->setEnabled(model_.CanRemoveColumn());
    addRowButton_->setEnabled(model_.CanAddRow());
    view_.DrawAll();
    overview_->LevelChanged();
    ShowStatus();
}

void MainWindow::ScrollChanged(ScrollAxis axis, int value) {
    if (model_.SetScrollValue(axis, value)) {
        view_.DrawAll();
        overview_->update();
        ShowStatus();
    }
}

void MainWindow::Scroll(const ScrollRequest& request) {
    // A page keeps one cell of the view before it in sight.
    const int kPageColumns = std::max(view_.WholeColumns() - 1, 1);
    const int kPageRows = std::max(view_.WholeRows() - 1, 1);
    const bool horizontal = request.axis == ScrollAxis::Horizontal;
    QScrollBar* bar = horizontal ? columnBar_ : rowBar_;
    switch (request.step) {
    case ScrollStep::Cells:
        bar->setValue(bar->value() + request.count);
        break;
    case ScrollStep::Pages:
        bar->setValue(bar->value() + request.count * (horizontal ? kPageColumns : kPageRows));
        break;
    case ScrollStep::ToStart:
        bar->setValue(bar->minimum());
        break;
    case ScrollStep::ToEnd:
        bar->setValue(bar->maximum());
        break;
    }
}

void MainWindow::RefreshLevelNames() {
    QStringList names;
    for (const std::string& name : LevelNames(model_.Document().Folder())) {
        names.push_back(QString::fromStdString(name));
    }
    if (names != levelNames_->stringList()) {
        levelNames_->setStringList(names);
    }
}

namespace {

// Under $XDG_CONFIG_HOME (or ~/.config): a clean configuration gives the first window.
QSettings EditorSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Plimbo", "Plimbomaker");
}
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kCellSizeKey = "view/cellPx";
constexpr const char* kOverviewKey = "view/overview";
constexpr const char* kLiveVerdictKey = "view/liveVerdict";

} // namespace

void MainWindow::Start() {
    const QSettings settings = EditorSettings();
    overviewWanted_ = settings.value(kOverviewKey, true).toBool();
    live_->SetOn(settings.value(kLiveVerdictKey, true).toBool());
    const int cellPx = settings.value(kCellSizeKey, kDefaultCellPx).toInt();
    view_.SetGeometry(view_.Width(), view_.Height(), cellPx);
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry)) {
        // The window comes back where and as large as it was left; it slides in only at its
        // first start.
        LayOut();
        show();
        model_.SetReady();
        ShowModel();
        return;
    }
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    // The window system would place a new window anywhere; the middle is where one looks.
    const int left = area.left() + (area.width() - frameGeometry().width()) / 2;
    SlideWindow window{
        .screenHeightTwips = [screen] { return screen->geometry().height() * kTwipsPerPixel; },
        .topTwips = [this,
                     screen] { return (pos().y() - screen->geometry().top()) * kTwipsPerPixel; },
        .setTopTwips =
            [this, left, screen](int twips) {
                move(left, screen->geometry().top() +
                               FloorDiv(Int32(twips), Int32(kTwipsPerPixel)).Value());
            },
        .show = [this] { show(); },
        .yield = [] { QCoreApplication::processEvents(); },
        .stillShown = [this] { return isVisible(); },
    };
    SlideIn(window, layout::kInnerHeight);
    model_.SetReady();
    view_.DrawAll();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (commands_.MayClose(TypedName())) {
        QSettings settings = EditorSettings();
        settings.setValue(kGeometryKey, saveGeometry());
        settings.setValue(kCellSizeKey, view_.CellPx());
        settings.setValue(kOverviewKey, overviewWanted_);
        settings.setValue(kLiveVerdictKey, live_->On());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace plimbo
