// Building the window, wiring its controls to the commands, sliding it in.
#include "editor/ui/MainWindow.h"

#include "base/Paths.h"
#include "editor/core/CellPictures.h"
#include "editor/ui/ClickModifiers.h"
#include "editor/core/LevelNames.h"
#include "editor/core/SlideIn.h"
#include "editor/ui/EtchedLine.h"
#include "editor/ui/PlayLinkCopy.h"
#include "editor/ui/PlayTest.h"
#include "editor/ui/QtDialogs.h"
#include "editor/ui/SheetImage.h"
#include "editor/ui/ViewBox.h"
#include "editor/ui/WindowLayout.h"
#include "level/Catalogue.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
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
                           Qt::WindowCloseButtonHint),
      model_(std::move(levelFolder), std::move(write)), view_(model_, std::move(sheet)),
      tools_(model_, view_, clipboard_), ownDialogs_(dialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_), commands_(model_, dialogs_) {
    setAcceptDrops(true);
    setObjectName("Form1");
    setWindowTitle(kCaption);
    setFixedSize(layout::kInnerWidth, layout::kInnerHeight);
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    BuildControls();
    playTest_ = new PlayTest(this, dialogs_, ProgramsBeside(ProgramFolder()));
    AddShortcuts();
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
    connect(palette_, &QComboBox::currentIndexChanged, this,
            [this](int i) { model_.ChoosePalette(i); });
    // A tile picked with Ctrl+click shows in the list.
    tools_.SetListener([this](ToolChange change) {
        if (change == ToolChange::Picked) {
            palette_->setCurrentIndex(model_.PaletteIndex());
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
            if (modifiers->Shift() ? model_.ResizeBy(kind, kShiftResizeStep) : (model_.*command)()) {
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
    // The palette has the keys at start-up, as before the view could take them; the view takes
    // them when clicked or reached with Tab.
    palette_->setFocus();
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
        const auto cell =
            ViewArea()->rect().contains(at) ? model_.PointerTest(at.x(), at.y()) : std::nullopt;
        if (!cell) {
            dialogs_.ShowError("Point at a cell of the level for Shift+F5: the game starts there.",
                               kCaption, "");
            return;
        }
        start = std::pair{cell->col.Value(), cell->row.Value()};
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
}

void MainWindow::ScrollChanged(ScrollAxis axis, int value) {
    if (model_.SetScrollValue(axis, value)) {
        view_.DrawAll();
    }
}

void MainWindow::Scroll(const ScrollRequest& request) {
    // A page keeps one cell of the view before it in sight.
    constexpr int kPageColumns = 17;
    constexpr int kPageRows = 13;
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

void MainWindow::Start() {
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
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace plimbo
