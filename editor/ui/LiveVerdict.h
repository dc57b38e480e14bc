// The live verdict: whether the level being edited can be finished, proved in the background
// a second after the last edit and shown as a small badge in the view's top-right corner
// ("finishable", "cannot", "undecided", "proving") and in the status line.
#pragma once

#include "level/Grid.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace plimbo {

// What the badge says.
enum class LiveState {
    Off,        // L turned it off: no badge, no proof
    Proving,    // an edit waits for its proof, or the proof runs
    Finishable, // exit 0
    Cannot,     // exit 1: proven impossible, or the game itself stops on every way on
    Undecided,  // exit 3: no way found within the budget
    Unplayable, // exit 2: the game cannot play the level (a start the game refuses...)
};

// How a verdict is got. One proof at a time: Start ends a proof still running first.
class LiveProver {
public:
    virtual ~LiveProver() = default;
    // Proves `grid` (a snapshot, kept by the prover); `done` is called once on the caller's
    // thread with the exit status and the verdict line, unless Cancel() came first.
    virtual void Start(const Grid& grid, std::function<void(int status, QString line)> done) = 0;
    virtual void Cancel() = 0;
};

// plimbo-prove with a budget of 10 seconds on a file of a private temporary folder.
std::unique_ptr<LiveProver> ProgramProver(std::string program);

// Owned by the main window, which calls GridChanged() at once on every change of the grid
// `current` (the document's change listener: edits, undo and redo, "Ny", an open). `quiet`
// after the last change it proves the grid as it is then (the prover keeps its own snapshot);
// a change cancels a proof still running. The badge is a child of `view`, kept in its
// top-right corner over the view's own drawing. `status` hears the verdict for the status
// line ("" when off). It starts off; without a `prover` (no proof program) it stays off.
class LiveVerdict : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietMs = 1000;

    LiveVerdict(QWidget* view, std::function<const Grid&()> current,
                std::unique_ptr<LiveProver> prover, std::function<void(const QString&)> status,
                int quietMs = kQuietMs);
    ~LiveVerdict() override;

    void SetOn(bool on);
    // Replaces the prover (a proof of the old one is ended first); on stays on, with a fresh
    // proof. For a window whose proof program is not the one beside the editor.
    void SetProver(std::unique_ptr<LiveProver> prover);
    // The grid changed: what was proved no longer holds. Nothing while off.
    void GridChanged();
    bool On() const { return state_ != LiveState::Off; }
    LiveState State() const { return state_; }
    // The badge's words for a state, and the badge (for tests).
    static QString Words(LiveState state);
    QLabel* Badge() const { return badge_; }

signals:
    // Every state shown, as it is shown: a verdict the moment the proof's result is read.
    void StateChanged(plimbo::LiveState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartProof();
    void Show(LiveState state, const QString& line);
    void PlaceBadge();

    QWidget* view_;
    std::function<const Grid&()> current_;
    std::unique_ptr<LiveProver> prover_;
    std::function<void(const QString&)> status_;
    QLabel* badge_;
    QTimer quiet_; // restarted by every change; its end starts the proof
    LiveState state_ = LiveState::Proving; // Off once the constructor is done
};

} // namespace plimbo
