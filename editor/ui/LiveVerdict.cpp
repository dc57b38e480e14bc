// The live verdict's timers, badge and program.
#include "editor/ui/LiveVerdict.h"

#include "level/LevelFile.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

namespace plimbo {
namespace {

constexpr const char* kLiveBudgetSeconds = "10";
constexpr int kBadgeMargin = 4;
constexpr int kEndWaitMs = 2000;

// plimbo-prove's exit statuses.
constexpr int kExitFinishable = 0;
constexpr int kExitCannot = 1;
constexpr int kExitUnplayable = 2;
constexpr int kExitUndecided = 3;

class ProgramLiveProver : public LiveProver {
public:
    explicit ProgramLiveProver(std::string program) : program_(std::move(program)) {}
    ~ProgramLiveProver() override { Cancel(); }

    void Start(const Grid& grid, std::function<void(int, QString)> done) override {
        Cancel();
        const QString file = files_.filePath(QStringLiteral("live%1.dat").arg(++serial_));
        // A scratch copy that only the proof reads, in a private folder, removed after it: a
        // save's syncs to the disk would only keep the level maker waiting.
        const std::string bytes = FormatLevel(grid);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !out.flush()) {
            done(kExitUnplayable, file + QStringLiteral(": ") + out.errorString());
            return;
        }
        out.close();
        process_ = std::make_unique<QProcess>();
        QProcess* p = process_.get();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(p, &QProcess::finished, p,
                         [p, done, file](int status, QProcess::ExitStatus how) {
                             const QStringList lines = QString::fromUtf8(p->readAllStandardOutput())
                                                           .split('\n', Qt::SkipEmptyParts);
                             QFile::remove(file);
                             done(how == QProcess::NormalExit ? status : kExitUnplayable,
                                  lines.isEmpty() ? QString() : lines.back().trimmed());
                         });
        QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) {
                done(kExitUnplayable, p->errorString());
            }
        });
        p->start(QString::fromStdString(program_),
                 {file, QStringLiteral("--budget"), kLiveBudgetSeconds});
    }

    void Cancel() override {
        if (!process_) {
            return;
        }
        QProcess* p = process_.release();
        p->disconnect();
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(kEndWaitMs)) {
                p->kill();
                p->waitForFinished(kEndWaitMs);
            }
        }
        p->deleteLater();
    }

private:
    std::string program_;
    QTemporaryDir files_;
    int serial_ = 0;
    std::unique_ptr<QProcess> process_;
};

} // namespace

std::unique_ptr<LiveProver> ProgramProver(std::string program) {
    return std::make_unique<ProgramLiveProver>(std::move(program));
}

LiveVerdict::LiveVerdict(QWidget* view, std::function<const Grid&()> current,
                         std::unique_ptr<LiveProver> prover,
                         std::function<void(const QString&)> status, int quietMs)
    : QObject(view), view_(view), current_(std::move(current)), prover_(std::move(prover)),
      status_(std::move(status)), badge_(new QLabel(view)) {
    badge_->setObjectName("LiveVerdict");
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->setMargin(2);
    view_->installEventFilter(this);
    quiet_.setSingleShot(true);
    // A coarse timer may end the quiet second up to 50 ms late, while the level maker waits.
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setInterval(quietMs);
    connect(&quiet_, &QTimer::timeout, this, &LiveVerdict::StartProof);
    Show(LiveState::Off, {});
}

LiveVerdict::~LiveVerdict() {
    if (prover_) {
        prover_->Cancel();
    }
}

QString LiveVerdict::Words(LiveState state) {
    switch (state) {
    case LiveState::Off:
        return {};
    case LiveState::Proving:
        return QStringLiteral("proving…");
    case LiveState::Finishable:
        return QStringLiteral("finishable");
    case LiveState::Cannot:
        return QStringLiteral("cannot");
    case LiveState::Undecided:
        return QStringLiteral("undecided");
    case LiveState::Unplayable:
        return QStringLiteral("cannot play");
    }
    return {};
}

void LiveVerdict::SetOn(bool on) {
    if (on == On() || (on && !prover_)) {
        return;
    }
    if (!on) {
        prover_->Cancel();
        quiet_.stop();
        Show(LiveState::Off, {});
        return;
    }
    // Whatever was proved before it went off is of an older grid.
    Show(LiveState::Proving, {});
    GridChanged();
}

void LiveVerdict::SetProver(std::unique_ptr<LiveProver> prover) {
    const bool wasOn = On();
    SetOn(false);
    prover_ = std::move(prover);
    SetOn(wasOn);
}

void LiveVerdict::GridChanged() {
    if (!On()) {
        return;
    }
    // A proof running is of the old grid. A stroke calls this for every cell it paints, so
    // the badge is restyled only when it did not say "proving" already.
    prover_->Cancel();
    if (state_ != LiveState::Proving) {
        Show(LiveState::Proving, {});
    }
    quiet_.start();
}

void LiveVerdict::StartProof() {
    if (!On()) {
        return;
    }
    prover_->Start(current_(), [this](int status, const QString& line) {
        const LiveState state = status == kExitFinishable ? LiveState::Finishable
                                : status == kExitCannot   ? LiveState::Cannot
                                : status == kExitUndecided ? LiveState::Undecided
                                                           : LiveState::Unplayable;
        Show(state, line);
    });
}

void LiveVerdict::Show(LiveState state, const QString& line) {
    state_ = state;
    // Green, red, amber and grey: the verdict at a glance over any picture.
    const char* colour = state == LiveState::Finishable  ? "#2e7d32"
                         : state == LiveState::Cannot     ? "#c62828"
                         : state == LiveState::Unplayable ? "#c62828"
                         : state == LiveState::Undecided  ? "#b26a00"
                                                          : "#616161";
    badge_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; "
                                         "border-radius: 3px; }")
                              .arg(colour));
    badge_->setText(Words(state));
    badge_->setToolTip(line);
    badge_->setVisible(state != LiveState::Off);
    badge_->adjustSize();
    PlaceBadge();
    badge_->raise();
    if (status_) {
        status_(state == LiveState::Off ? QString() : QStringLiteral("Proof: ") + Words(state));
    }
    emit StateChanged(state);
}

void LiveVerdict::PlaceBadge() {
    badge_->move(view_->width() - badge_->width() - kBadgeMargin, kBadgeMargin);
}

bool LiveVerdict::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) {
        PlaceBadge();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimbo
