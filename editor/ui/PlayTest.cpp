// Starting the game on the grid, and the proof with its progress and result boxes.
#include "editor/ui/PlayTest.h"

#include "base/Failure.h"
#include "base/Paths.h"
#include "editor/core/EditorDialogs.h"
#include "level/LevelFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

namespace plimbo {
namespace {

constexpr const char* kTitle = "Plimbomaker";
constexpr const char* kProofTitle = "Can it be finished?";
constexpr const char* kGameProgram = "plimbo";
constexpr const char* kProveProgram = "plimbo-prove";
// plimbo-prove's own default budget, which the progress bar counts down.
constexpr int kProofBudgetSeconds = 60;
constexpr int kEndWaitMs = 2000;
// The game's and the proof's exit statuses.
enum ProgramExit : int { kExitFinishable = 0, kExitNoWay = 1, kExitUsage = 2, kExitUndecided = 3 };
// What an undecided proof means, under its verdict.
constexpr const char* kUndecidedMeaning =
    "No way to the flag was found in the time the proof had, but one may exist: the level is "
    "neither proven finishable nor proven impossible. The furthest point is where to look.";
// Enough of a program's complaints for a box.
constexpr std::size_t kMaxErrorBytes = 4096;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void Append(std::string& to, const QByteArray& bytes) {
    if (to.size() < kMaxErrorBytes) {
        to.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
}

std::string LastLine(const std::string& text) {
    const QStringList lines = Q(text).split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? std::string() : lines.back().trimmed().toStdString();
}

// Ends `p` and waits for it; its signals to `receiver` are cut first, so no box follows.
void End(QProcess& p, QObject* receiver) {
    p.disconnect(receiver);
    if (p.state() == QProcess::NotRunning) {
        return;
    }
    p.terminate();
    if (!p.waitForFinished(kEndWaitMs)) {
        p.kill();
        p.waitForFinished(kEndWaitMs);
    }
}

} // namespace

PlayPrograms ProgramsBeside(const std::string& editorFolder) {
    // The game folder above the editor's sub-folder; an installed editor sits beside them.
    std::string folder = GetPath(editorFolder);
    if (!QFileInfo::exists(Q(folder + kGameProgram))) {
        folder = editorFolder + kPathSeparator;
    }
    return {folder + kGameProgram, folder + kProveProgram};
}

PlayTest::PlayTest(QWidget* window, EditorDialogs& dialogs, PlayPrograms programs)
    : QObject(window), window_(window), dialogs_(dialogs), programs_(std::move(programs)) {}

PlayTest::~PlayTest() {
    // The files go with the temporary folder: a game left running would lose its level.
    for (QProcess* p : {proof_.get(), game_.get(), room_.get()}) {
        if (p != nullptr) {
            End(*p, this);
        }
    }
}

bool PlayTest::ProgramThere(const std::string& program, const std::string& what) {
    const QFileInfo info(Q(program));
    if (info.isFile() && info.isExecutable()) {
        return true;
    }
    dialogs_.ShowError("The " + what + " was not found beside the editor.", kTitle,
                       program + ": no such program");
    return false;
}

std::string PlayTest::WriteGrid(const Grid& grid, const std::string& stem) {
    if (!files_.isValid()) {
        dialogs_.ShowError("No temporary folder for the level could be made.", kTitle,
                           files_.errorString().toStdString());
        return "";
    }
    const std::string path =
        files_.filePath(Q(stem + "-" + std::to_string(++serial_) + kLevelExtension)).toStdString();
    try {
        WriteLevel(path, grid);
    } catch (const RuntimeFailure& f) {
        dialogs_.ShowError("The level could not be written for the game.", kTitle,
                           path + ": " + f.Text());
        return "";
    }
    return path;
}

void PlayTest::Play(const Grid& grid, std::optional<std::pair<int, int>> start) {
    if (!ProgramThere(programs_.game, "game")) {
        return;
    }
    const std::string file = WriteGrid(grid, "play");
    if (file.empty()) {
        return;
    }
    QStringList arguments{"--play", Q(file), "--window"};
    if (start) {
        arguments << "--start" << QString("%1,%2").arg(start->first).arg(start->second);
    }
    StartGame(arguments);
}

void PlayTest::StartGame(const QStringList& arguments) {
    EndGame();
    gameErrors_.clear();
    game_ = std::make_unique<QProcess>();
    QProcess* p = game_.get();
    connect(p, &QProcess::readyReadStandardError, this,
            [this, p] { Append(gameErrors_, p->readAllStandardError()); });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            dialogs_.ShowError("The game could not be started.", kTitle,
                               programs_.game + ": " + p->errorString().toStdString());
        }
    });
    // A level the game cannot play gets the game's own failure box; a refused start gets ours.
    connect(p, &QProcess::finished, this, [this, p](int status, QProcess::ExitStatus how) {
        Append(gameErrors_, p->readAllStandardError());
        if (how == QProcess::NormalExit && status == kExitUsage) {
            dialogs_.ShowError("The game did not start.", kTitle, LastLine(gameErrors_));
        }
    });
    p->start(Q(programs_.game), arguments);
}

void PlayTest::EndGame() {
    if (game_) {
        End(*game_, this);
        // Perhaps from inside one of its own signals: deleted once that has returned.
        game_.release()->deleteLater();
    }
}

void PlayTest::Prove(const Grid& grid) {
    if (!ProgramThere(programs_.prove, "proof program")) {
        return;
    }
    EndProof();
    proofLevel_ = WriteGrid(grid, "proof");
    if (proofLevel_.empty()) {
        return;
    }
    const std::string stem =
        proofLevel_.substr(0, proofLevel_.size() - std::string(kLevelExtension).size());
    proofKeys_ = stem + ".keys";
    proofReach_ = stem + ".reach";
    proofOutput_.clear();
    proofErrors_.clear();
    proof_ = std::make_unique<QProcess>();
    QProcess* p = proof_.get();
    connect(p, &QProcess::readyReadStandardOutput, this,
            [this, p] { Append(proofOutput_, p->readAllStandardOutput()); });
    connect(p, &QProcess::readyReadStandardError, this, [this] { ProofOutput(); });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            const std::string why = p->errorString().toStdString();
            EndProof();
            dialogs_.ShowError("The proof could not be started.", kTitle,
                               programs_.prove + ": " + why);
        }
    });
    connect(p, &QProcess::finished, this, [this](int status, QProcess::ExitStatus how) {
        ProofFinished(how == QProcess::NormalExit ? status : -1);
    });

    progress_ = new QProgressDialog(QStringLiteral("Searching a way from the start to the flag…"),
                                    QStringLiteral("Cancel"), 0, kProofBudgetSeconds, window_);
    progress_->setObjectName("ProofProgress");
    progress_->setWindowTitle(kProofTitle);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, [this] { EndProof(); });
    progress_->show();

    p->start(Q(programs_.prove),
             {Q(proofLevel_), "--keys", Q(proofKeys_), "--reach", Q(proofReach_)});
}

void PlayTest::ProofOutput() {
    Append(proofErrors_, proof_->readAllStandardError());
    // "plimbo-prove: N frames explored, best column C, T s"
    static const QRegularExpression kProgress(
        R"(plimbo-prove: (\d+) frames explored, best column (\d+), ([\d.]+) s)");
    QRegularExpressionMatch last;
    for (auto it = kProgress.globalMatch(Q(proofErrors_)); it.hasNext();) {
        last = it.next();
    }
    if (progress_ && last.hasMatch()) {
        progress_->setLabelText(QString("Searching a way from the start to the flag…\n"
                                        "%1 frames played, column %2 reached")
                                    .arg(last.captured(1), last.captured(2)));
        const int seconds = static_cast<int>(last.captured(3).toDouble());
        progress_->setValue(std::clamp(seconds, 0, kProofBudgetSeconds));
    }
}

void PlayTest::ProofFinished(int status) {
    CloseProgress();
    if (proof_) {
        Append(proofOutput_, proof_->readAllStandardOutput());
        Append(proofErrors_, proof_->readAllStandardError());
    }
    const std::string verdict = LastLine(proofOutput_);
    if (status != kExitFinishable && status != kExitNoWay && status != kExitUsage &&
        status != kExitUndecided) {
        dialogs_.ShowError("The proof ended without a verdict.", kTitle, LastLine(proofErrors_));
        return;
    }
    if (result_) {
        result_->close();
    }
    auto* box = new QMessageBox(window_);
    result_ = box;
    box->setObjectName("ProofResult");
    box->setWindowTitle(kProofTitle);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    if (status == kExitFinishable) {
        box->setIcon(QMessageBox::Information);
        box->setText(Q("Yes: " + verdict + "."));
        QPushButton* watch = box->addButton(QStringLiteral("Watch"), QMessageBox::AcceptRole);
        watch->setObjectName("Watch");
        const QStringList watchArgs{"--play", Q(proofLevel_), "--input", Q(proofKeys_), "--window"};
        connect(watch, &QPushButton::clicked, this, [this, watchArgs] {
            if (ProgramThere(programs_.game, "game")) {
                StartGame(watchArgs);
            }
        });
        QPushButton* room = box->addButton(QStringLiteral("Measure room"), QMessageBox::ActionRole);
        room->setObjectName("MeasureRoom");
        connect(room, &QPushButton::clicked, this, [this] { MeasureRoom(); });
        box->addButton(QMessageBox::Close);
    } else if (status == kExitNoWay) {
        box->setIcon(QMessageBox::Warning);
        box->setText(Q("No: " + verdict + "."));
        box->addButton(QMessageBox::Close);
    } else if (status == kExitUndecided) {
        box->setIcon(QMessageBox::Question);
        box->setText(Q("Perhaps: " + verdict + "."));
        box->setInformativeText(kUndecidedMeaning);
        box->addButton(QMessageBox::Close);
    } else {
        box->setIcon(QMessageBox::Critical);
        box->setText(Q("The level cannot be played: " + verdict));
        box->addButton(QMessageBox::Close);
    }
    QFile reachFile(Q(proofReach_));
    if (status != kExitUsage && reachShower_ && reachFile.open(QIODevice::ReadOnly)) {
        const std::string reach = reachFile.readAll().toStdString();
        QPushButton* show = box->addButton(QStringLiteral("Show reach"), QMessageBox::ActionRole);
        show->setObjectName("ShowReach");
        // The button shows the reach and leaves the box open.
        show->disconnect();
        connect(show, &QPushButton::clicked, this,
                [this, reach, verdict] { reachShower_(reach, verdict); });
    }
    box->show();
}

void PlayTest::MeasureRoom() {
    EndRoom();
    roomOutput_.clear();
    room_ = std::make_unique<QProcess>();
    QProcess* p = room_.get();
    roomProgress_ = new QProgressDialog(QStringLiteral("Measuring the room of each jump…"),
                                        QStringLiteral("Cancel"), 0, 0, window_);
    roomProgress_->setObjectName("RoomProgress");
    roomProgress_->setWindowTitle(kProofTitle);
    roomProgress_->setWindowModality(Qt::NonModal);
    roomProgress_->setAttribute(Qt::WA_DeleteOnClose);
    roomProgress_->setMinimumDuration(0);
    roomProgress_->setAutoClose(false);
    roomProgress_->setAutoReset(false);
    connect(roomProgress_, &QProgressDialog::canceled, this, [this] { EndRoom(); });
    roomProgress_->show();
    connect(p, &QProcess::readyReadStandardOutput, this,
            [this, p] { Append(roomOutput_, p->readAllStandardOutput()); });
    connect(p, &QProcess::readyReadStandardError, this, [this, p] {
        // "plimbo-prove: room of N of M jumps measured"
        static const QRegularExpression kRoom(R"(room of (\d+) of (\d+) jumps measured)");
        QRegularExpressionMatch last;
        for (auto it = kRoom.globalMatch(QString::fromUtf8(p->readAllStandardError()));
             it.hasNext();) {
            last = it.next();
        }
        if (roomProgress_ && last.hasMatch()) {
            roomProgress_->setMaximum(last.captured(2).toInt());
            roomProgress_->setValue(last.captured(1).toInt());
        }
    });
    connect(p, &QProcess::finished, this, [this, p](int, QProcess::ExitStatus) {
        Append(roomOutput_, p->readAllStandardOutput());
        if (roomProgress_) {
            roomProgress_->disconnect(this);
            roomProgress_->close();
        }
        auto* box = new QMessageBox(window_);
        box->setObjectName("RoomResult");
        box->setWindowTitle(kProofTitle);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->setIcon(QMessageBox::Information);
        const std::string line = LastLine(roomOutput_);
        box->setText(Q(line.rfind("tightest jump", 0) == 0 ? line + "."
                                                             : "The room was not measured."));
        box->addButton(QMessageBox::Close);
        box->show();
    });
    p->start(Q(programs_.prove), {Q(proofLevel_), "--room"});
}

void PlayTest::EndRoom() {
    if (room_) {
        End(*room_, this);
        room_.release()->deleteLater();
    }
    if (roomProgress_) {
        roomProgress_->disconnect(this);
        roomProgress_->close();
    }
}

void PlayTest::EndProof() {
    if (proof_) {
        End(*proof_, this);
        proof_.release()->deleteLater();
    }
    CloseProgress();
}

void PlayTest::CloseProgress() {
    if (progress_) {
        // Closing the box would report a Cancel.
        progress_->disconnect(this);
        progress_->close();
    }
}

} // namespace plimbo
