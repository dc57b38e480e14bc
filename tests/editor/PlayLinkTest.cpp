// Ctrl+Shift+C in the real window: the clipboard gets a link to the page whose data, undone
// (base64url, then raw inflate), is the grid as it would be saved now, unsaved changes and
// all; the page address comes from the editor's settings file, or is the default.
#include "editor/core/PlayLink.h"
#include "editor/ui/MainWindow.h"
#include "editor/ui/PlayLinkCopy.h"
#include "level/LevelFile.h"
#include "tests/editor/EditorCells.h"
#include "tests/editor/LevelFiles.h"
#include "tests/editor/PatternSheet.h"
#include "tests/editor/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

namespace plimbo::test {
namespace {

constexpr const char* kLinkKey = "#level=";

// The level file bytes a link's data stands for; fails the test when it does not decode.
std::string Undo(const std::string& data) {
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(data),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_TRUE(decoded) << "not base64url: " << data;
    const QByteArray packed = *decoded;
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    std::string out;
    char buffer[4096];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    EXPECT_EQ(result, Z_STREAM_END) << "not a whole raw deflate stream";
    return out;
}

class CopiedPlayLink : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings come from a folder of the test's own, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings_.Path().string()));
        window_ = std::make_unique<MainWindow>(FolderText(dir_), PatternSheet(), &dialogs_);
        window_->Start();
    }
    void CopyLink() {
        QApplication::clipboard()->clear();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    std::string Clipboard() const { return QApplication::clipboard()->text().toStdString(); }
    void Open(const std::string& name, const std::string& bytes) {
        WriteBytes(dir_.File(name + ".dat"), bytes);
        window_->findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(name));
        QTest::mouseClick(window_->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }
    void Paint(int paletteIndex, QPointF at) {
        window_->findChild<QComboBox*>("Combo1")->setCurrentIndex(paletteIndex);
        QWidget* area = window_->ViewArea();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, area->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(area, &e);
        }
    }

    TempDir dir_;
    TempDir settings_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(CopiedPlayLink, TheLinkHoldsTheGridAsItIsForTheDefaultPage) {
    const std::string file = "3,1\r\nAYAZ\r\nBB\r\n"; // a short row: saved as "BBAA"
    Open("Short", file);
    Paint(kPaletteB, {20.5, 8.5}); // cell (1, 0), not saved
    CopyLink();
    const std::string link = Clipboard();
    ASSERT_EQ(link.rfind(std::string(kDefaultPageAddress) + kLinkKey, 0), 0u) << link;
    const std::string data = link.substr(link.find(kLinkKey) + std::string(kLinkKey).size());
    EXPECT_EQ(data.find('='), std::string::npos) << "no padding";
    const std::string bytes = Undo(data);
    EXPECT_EQ(bytes, FormatLevel(window_->Model().Cells()));
    EXPECT_EQ(bytes, "3,1\r\nABAZ\r\nBBAA\r\n");
}

TEST_F(CopiedPlayLink, ThePageAddressComesFromTheSettingsWithoutItsFragment) {
    std::filesystem::create_directories(settings_.Path() / kSettingsOrganisation);
    WriteBytes((settings_.Path() / kSettingsOrganisation / "Plimbomaker.conf").string(),
               "[web]\npageAddress=https://levels.example/plimbo/index.html#level=old\n");
    CopyLink();
    const std::string link = Clipboard();
    const std::string page = "https://levels.example/plimbo/index.html#level=";
    ASSERT_EQ(link.rfind(page, 0), 0u) << link;
    EXPECT_EQ(Undo(link.substr(page.size())), FormatLevel(window_->Model().Cells()));
}

TEST(PlayLink, LargeLevelsCompressAndComeBackWhole) {
    Grid g(kMaxGridIndex, 63); // the widest grid
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Columns(); ++c) {
            g.SetCell(c, r, static_cast<std::uint8_t>("ABCIZ"[(c * 7 + r * 3) % 5]));
        }
    }
    const std::string file = FormatLevel(g);
    const std::string data = LevelLinkData(file);
    EXPECT_LT(data.size(), file.size() / 4);
    EXPECT_EQ(Undo(data), file);
}

} // namespace
} // namespace plimbo::test
