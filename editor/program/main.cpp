// Plimbomaker: the level editor's entry.
#include "editor/core/EditorOptions.h"
#include "editor/ui/MainWindow.h"
#include "editor/ui/SheetImage.h"
#include "base/Paths.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

} // namespace

int main(int argc, char** argv) {
    // Help needs no display, so it is answered before the window system is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(plimbo::EditorUsageText().c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("Plimbomaker %s\n", PLIMBO_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");

    std::vector<std::string> args;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) {
        args.push_back(given[i].toStdString());
    }
    plimbo::EditorOptions options;
    try {
        options = plimbo::ParseEditorOptions(args);
    } catch (const plimbo::EditorUsageError& e) {
        std::fprintf(stderr, "Plimbomaker: %s\n\n%s", e.what(), plimbo::EditorUsageText().c_str());
        return kUsageStatus;
    }
    plimbo::PixelSurface sheet;
    try {
        sheet = plimbo::EmbeddedSheet();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Plimbomaker: %s\n", e.what());
        return kFailureStatus;
    }

    plimbo::MainWindow window(plimbo::LevelFolderText(options, plimbo::ProgramFolder()),
                              std::move(sheet));
    // Once the event loop runs, so that closing the window while it slides ends the program.
    QTimer::singleShot(0, &window, [&window] { window.Start(); });
    return app.exec();
}
