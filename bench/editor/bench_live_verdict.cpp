// The live verdict as a level maker meets it: each shipped level opened in the real window
// (offscreen) with the real plimbo-prove on all cores, one cell painted, and the time from that
// edit to the badge's settled verdict, taken when the badge shows it (its StateChanged signal),
// with the window's own event loop running throughout as in the editor. The badge waits a quiet
// second after the last edit before it proves, so the row includes that second and the proof
// program's start. The label is the verdict the badge settled on.
#include "editor/ui/LiveVerdict.h"
#include "editor/ui/MainWindow.h"
#include "editor/ui/SheetImage.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kSettleWaitMs = 60000;
constexpr int kPaletteEmpty = 0;
constexpr int kPaletteMetal = 1;

bool Settled(plimbo::LiveState s) {
    return s != plimbo::LiveState::Proving && s != plimbo::LiveState::Off;
}

bool Settled(const plimbo::MainWindow& window) {
    return Settled(window.Live().State());
}

// Runs the event loop until the badge shows a verdict; the time on `clock` then, or nothing
// when `ms` passed first.
std::optional<double> SecondsToVerdict(plimbo::LiveVerdict& live, const QElapsedTimer& clock,
                                       int ms) {
    std::optional<double> seconds;
    QEventLoop loop;
    QObject::connect(&live, &plimbo::LiveVerdict::StateChanged, &loop,
                     [&](plimbo::LiveState s) {
                         if (Settled(s) && !seconds) {
                             seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
                             loop.quit();
                         }
                     });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return seconds;
}

// One edit of `level` in a fresh window whose badge asks `prover`, timed into `state`.
void TimeOneEdit(benchmark::State& state, const std::string& level, const QString& prover) {
    plimbo::MainWindow window(std::string(PLIMBO_GAME_DIR) + "/", plimbo::EmbeddedSheet());
    window.Live().SetProver(plimbo::ProgramProver(prover.toStdString()));
    window.Start();
    window.findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(level));
    QTest::mouseClick(window.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // The opened level's own proof first, so the edit's proof is timed alone.
    if (!QTest::qWaitFor([&] { return Settled(window); }, kSettleWaitMs)) {
        state.SkipWithError("the opened level's verdict did not settle");
        return;
    }
    // A cell painted in the view's top-left corner: metal, or empty where metal already is.
    const plimbo::Grid before = window.Model().Cells();
    auto* palette = window.findChild<QComboBox*>("Combo1");
    // From the press: the view's redraw after the edit counts too.
    QElapsedTimer clock;
    for (int choice : {kPaletteMetal, kPaletteEmpty}) {
        palette->setCurrentIndex(choice);
        clock.start();
        QTest::mouseClick(window.ViewArea(), Qt::LeftButton, {}, QPoint(4, 4));
        if (window.Model().Cells() != before) {
            break;
        }
    }
    if (window.Model().Cells() == before) {
        state.SkipWithError("the click painted nothing");
        return;
    }
    if (Settled(window)) {
        state.SkipWithError("the edit was not noticed at once");
        return;
    }
    const std::optional<double> seconds = SecondsToVerdict(window.Live(), clock, kSettleWaitMs);
    if (!seconds) {
        state.SkipWithError("the edit's verdict did not settle");
        return;
    }
    state.SetIterationTime(*seconds);
    state.SetLabel(window.Live().Badge()->text().toStdString());
}

void EditToSettledVerdict(benchmark::State& state) {
    const std::string level = "Level" + std::to_string(state.range(0));
    for (auto _ : state) {
        TimeOneEdit(state, level, QStringLiteral(PLIMBO_PROVE_BINARY));
    }
}

// The editor's own part: the same edit, answered by a program that proves nothing and exits 0
// at once, so the row is the quiet second plus what the editor adds (noticing the edit, the
// scratch file, the process, reading the answer).
void EditToInstantVerdict(benchmark::State& state) {
    const QString instant = QStandardPaths::findExecutable(QStringLiteral("true"));
    for (auto _ : state) {
        TimeOneEdit(state, "Level1", instant);
    }
}

} // namespace

BENCHMARK(EditToSettledVerdict)
    ->DenseRange(1, PLIMBO_LEVEL_COUNT)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(EditToInstantVerdict)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Offscreen, and with settings of its own: the user's editor settings are left alone.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
