// F5 and F6 of the editor: the grid as it is now played in the game (`plimbo --play`), and
// proved finishable in the background (`plimbo-prove`), both programs found beside the editor.
#pragma once

#include "level/Grid.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMessageBox;
class QProcess;
class QProgressDialog;
class QWidget;

namespace plimbo {

class EditorDialogs;

// The programs F5 and F6 start.
struct PlayPrograms {
    std::string game;  // plimbo
    std::string prove; // plimbo-prove
};

// The programs of the game folder above the editor's own folder (staged, or installed in a
// folder of one's own), or, when the game is not there, those beside the editor (the system
// install's <prefix>/games/).
PlayPrograms ProgramsBeside(const std::string& editorFolder);

// Owned by the main window; boxes go through its `dialogs`. The grid is written to files of a
// private temporary folder, never to the level maker's own file.
//
// F6 works on a snapshot: the grid as it was when F6 was pressed is proved while editing goes
// on; the progress box (object name "ProofProgress") is not modal, and its Cancel ends the
// proof. The result box ("ProofResult") offers "Watch" when a way was found. A new F6 while a
// proof runs ends the old one. The result box also offers "Show reach" (the cells the proof's
// player reached, handed to the shower set here) and, for a way found, "Measure room": the
// route's tightest jump, measured by plimbo-prove --room with its own progress box
// ("RoomProgress", Cancel ends it) and result box ("RoomResult").
class PlayTest : public QObject {
    Q_OBJECT
public:
    PlayTest(QWidget* window, EditorDialogs& dialogs, PlayPrograms programs);
    ~PlayTest() override;

    void SetPrograms(PlayPrograms programs) { programs_ = std::move(programs); }
    // Who shows a reach: the text of plimbo-prove --reach and the verdict line.
    void SetReachShower(std::function<void(const std::string&, const std::string&)> shower) {
        reachShower_ = std::move(shower);
    }

    // F5 (start empty) and Shift+F5: `plimbo --play FILE --window [--start C,R]`. A game still
    // running from before is ended first.
    void Play(const Grid& grid, std::optional<std::pair<int, int>> start);
    // F6.
    void Prove(const Grid& grid);

    // For tests: the running game and proof (nullptr when none), the boxes of the proof.
    QProcess* Game() const { return game_.get(); }
    QProcess* Proof() const { return proof_.get(); }
    QProcess* Room() const { return room_.get(); }

private:
    // Writes `grid` to a new file of the temporary folder; "" after a box said why not.
    std::string WriteGrid(const Grid& grid, const std::string& stem);
    bool ProgramThere(const std::string& program, const std::string& what);
    void StartGame(const QStringList& arguments);
    void EndGame();
    void EndProof();
    void CloseProgress();
    void ProofOutput();
    void ProofFinished(int status);
    void MeasureRoom();
    void EndRoom();

    QWidget* window_;
    EditorDialogs& dialogs_;
    PlayPrograms programs_;
    QTemporaryDir files_;
    int serial_ = 0;
    std::unique_ptr<QProcess> game_;
    std::string gameErrors_;
    std::unique_ptr<QProcess> proof_;
    std::string proofLevel_;
    std::string proofKeys_;
    std::string proofReach_;
    std::function<void(const std::string&, const std::string&)> reachShower_;
    std::unique_ptr<QProcess> room_;
    std::string roomOutput_;
    QPointer<QProgressDialog> roomProgress_;
    std::string proofOutput_;
    std::string proofErrors_;
    QPointer<QProgressDialog> progress_;
    QPointer<QMessageBox> result_;
};

} // namespace plimbo
