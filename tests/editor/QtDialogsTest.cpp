// The window system's boxes as the real window shows them: texts, titles, icons, buttons, and
// the answers they give back.
#include "editor/ui/MainWindow.h"
#include "editor/ui/QtDialogs.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace plimbo {
namespace {

using test::FolderText;
using test::TempDir;

// Answers the modal boxes in the order they appear, one handler each; a handler closes its box.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::deque<std::function<void(QWidget*)>> handlers)
        : handlers_(std::move(handlers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    ~ModalAnswerer() { EXPECT_TRUE(handlers_.empty()) << handlers_.size() << " boxes never shown"; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || handlers_.empty() || (last_ && last_->isVisible())) {
            return;
        }
        if (modal == last_.data() && !modal->isVisible()) {
            return;
        }
        last_ = modal;
        auto handler = std::move(handlers_.front());
        handlers_.pop_front();
        handler(modal);
    }

    std::deque<std::function<void(QWidget*)>> handlers_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

std::function<void(QWidget*)> Question(QMessageBox::StandardButton press) {
    return [press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Lagre");
        EXPECT_EQ(box->text(), "Vil du lagre levelen?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->button(press)->click();
    };
}

// The question before "Lagre" replaces another level's file: Yes and No, No the default.
std::function<void(QWidget*)> Replace(QMessageBox::StandardButton press) {
    return [press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Plimbomaker");
        EXPECT_EQ(box->text(), "Taken.dat exists. Replace it?");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
        box->button(press)->click();
    };
}

class TheQtDialogs : public ::testing::Test {
protected:
    TheQtDialogs() : window_(FolderText(dir_), test::PatternSheet()) { window_.Start(); }
    ~TheQtDialogs() override {
        // Whatever the test left, the window goes without asking.
        window_.hide();
    }

    TempDir dir_;
    MainWindow window_;
};

TEST_F(TheQtDialogs, TheClosePromptAndTheNameBox) {
    window_.findChild<QLineEdit*>("Text1")->setText("Level3");
    {
        ModalAnswerer answer({Question(QMessageBox::Cancel)});
        EXPECT_FALSE(window_.close());
    }
    {
        ModalAnswerer answer({Question(QMessageBox::Yes), [](QWidget* w) {
                                  auto* box = qobject_cast<QInputDialog*>(w);
                                  ASSERT_NE(box, nullptr);
                                  EXPECT_EQ(box->windowTitle(), "Level");
                                  EXPECT_EQ(box->labelText(),
                                            QString::fromUtf8("Skriv inn navnet på levelen"));
                                  EXPECT_EQ(box->textValue(), "Level3");
                                  box->reject();
                              }});
        EXPECT_FALSE(window_.close()) << "a cancelled name box saves nothing and keeps the window";
    }
    {
        ModalAnswerer answer({Question(QMessageBox::Yes), [](QWidget* w) {
                                  auto* box = qobject_cast<QInputDialog*>(w);
                                  ASSERT_NE(box, nullptr);
                                  box->setTextValue("Level4");
                                  box->accept();
                              }});
        EXPECT_TRUE(window_.close());
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.File("Level4.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("Level3.dat")));
}

TEST_F(TheQtDialogs, NoToReplacingWritesNothing) {
    test::WriteBytes(dir_.File("Taken.dat"), "0,0\r\nB\r\n");
    window_.findChild<QLineEdit*>("Text1")->setText("Taken");
    {
        ModalAnswerer answer({Replace(QMessageBox::No)});
        QTest::mouseClick(window_.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    EXPECT_EQ(test::ReadBytes(dir_.File("Taken.dat")), "0,0\r\nB\r\n");
}

TEST_F(TheQtDialogs, TheSizeBoxOffersTheSizeAndTheSidesWithinTheLimits) {
    QtDialogs dialogs(&window_);
    std::optional<SizeChoice> answer;
    {
        ModalAnswerer box({[](QWidget* w) {
            EXPECT_EQ(w->objectName(), "SizeBox");
            auto* columns = w->findChild<QSpinBox*>("Columns");
            auto* rows = w->findChild<QSpinBox*>("Rows");
            ASSERT_NE(columns, nullptr);
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(columns->value(), 22);
            EXPECT_EQ(rows->value(), 16);
            EXPECT_EQ(columns->minimum(), 1);
            EXPECT_EQ(columns->maximum(), 2048);
            EXPECT_EQ(rows->maximum(), 2048);
            columns->setValue(40);
            rows->setValue(9);
            w->findChild<QComboBox*>("ColumnSide")->setCurrentIndex(1);
            qobject_cast<QDialog*>(w)->accept();
        }});
        answer = dialogs.AskSize({22, 16, GrowSide::End, GrowSide::End});
    }
    EXPECT_EQ(answer, (SizeChoice{40, 9, GrowSide::Start, GrowSide::End}));
    {
        ModalAnswerer box({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
        EXPECT_FALSE(dialogs.AskSize({22, 16, GrowSide::End, GrowSide::Start}));
    }
}

TEST_F(TheQtDialogs, NoClosesWithoutSaving) {
    ModalAnswerer answer({Question(QMessageBox::No)});
    EXPECT_TRUE(window_.close());
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
}

TEST_F(TheQtDialogs, ErrorBoxesAreCriticalWithOneOkButton) {
    struct Case {
        const char* name;
        const char* button;
        const char* title;
        const char* text;
        const char* reason; // after the path, in the detail text
    };
    const Case cases[] = {
        {"missing", "Command2", "Feil", "Error: File not found", "No such file or directory"},
        // A folder of that name: the question whether to replace it comes first.
        {"Taken", "Command1", "Feil!", "Error: Path/File access error", "Not a regular file"},
    };
    std::filesystem::create_directory(dir_.File("Taken.dat"));
    for (const Case& c : cases) {
        window_.findChild<QLineEdit*>("Text1")->setText(c.name);
        std::deque<std::function<void(QWidget*)>> boxes;
        if (std::string(c.button) == "Command1") {
            boxes.push_back(Replace(QMessageBox::Yes));
        }
        boxes.push_back([&c](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), c.title);
            EXPECT_EQ(box->text(), c.text);
            EXPECT_TRUE(box->detailedText().endsWith(QString(c.name) + ".dat: " + c.reason))
                << box->detailedText().toStdString();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        });
        ModalAnswerer answer(std::move(boxes));
        QTest::mouseClick(window_.findChild<QPushButton*>(c.button), Qt::LeftButton);
    }
}

} // namespace
} // namespace plimbo
