// The test runner for tests that need a QApplication (made only when tests run, not listed).
#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The editor keeps its settings under $XDG_CONFIG_HOME. The runner points it at a folder of its
// own and empties it before every test, so each test's window starts from a clean configuration
// and opens at its first size. A test may move QSettings elsewhere (QSettings::setPath lasts for
// the whole process), so every test start also points QSettings back at the runner's folder:
// otherwise a size or zoom saved by one test's window would reach the next test's window.
class ConfigFolder : public ::testing::EmptyTestEventListener {
public:
    ConfigFolder() {
        std::string folder = (std::filesystem::temp_directory_path() / "plimbo-qt-XXXXXX").string();
        if (mkdtemp(folder.data()) != nullptr) {
            folder_ = folder;
            setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        }
    }
    ~ConfigFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        Empty();
        const QString path = QString::fromStdString(folder_);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
                QSettings::setPath(format, scope, path);
            }
        }
    }

private:
    void Empty() {
        std::error_code ignored;
        if (folder_.empty()) {
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
    std::string folder_;
};

class QtEnvironment : public ::testing::Environment {
public:
    QtEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setStyle("Fusion");
    }
    void TearDown() override { app_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Made before the application, which reads the variable; the listeners own it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ConfigFolder);
    static int qtArgc = 1;
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(qtArgc, argv));
    return RUN_ALL_TESTS();
}
