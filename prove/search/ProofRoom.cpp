// The tightest jump of a proven route.
#include "prove/search/ProofRoom.h"

#include "prove/search/JumpRoom.h"
#include "sheet/SheetLayout.h"

#include <algorithm>

namespace plimbo {

RoomReport MeasureProofRoom(const ProofRequest& request, const Proof& proof,
                            const std::function<void(int, int)>& progress) {
    RoomReport report;
    SearchSetup setup;
    setup.gameFolder = request.gameFolder;
    setup.playFile = request.levelFile;
    setup.startCol = request.startCol;
    setup.startRow = request.startRow;
    setup.threads = UsableThreads(request.threads, sizeof(PlayState), nullptr);
    SearchGames games(setup);
    const PlayState start = games.NewGame();
    RoomOptions options;
    options.cancel = request.cancel;
    options.budgetSeconds = request.budgetSeconds;
    options.research.budgetSeconds = request.budgetSeconds;
    options.research.cancel = request.cancel;
    options.stopped = &report.stopped;
    // The jumps are counted first, so that progress can say "N of M".
    RoomOptions counting;
    counting.most = 0;
    report.jumps =
        static_cast<int>(MeasureJumpRoom(games, start, proof.run.frames, counting).size());
    const std::vector<JumpRoom> jumps =
        MeasureJumpRoom(games, start, proof.run.frames, options, [&](const JumpRoom&) {
            ++report.measured;
            if (progress) {
                progress(report.measured, report.jumps);
            }
        });
    // The room of a jump is every frame its press may move to, earlier and later together:
    // a route's own press often sits at one end of what works.
    const JumpRoom* tight = nullptr;
    for (const JumpRoom& j : jumps) {
        if (tight == nullptr || j.Room() < tight->Room()) {
            tight = &j;
        }
    }
    if (report.stopped) {
        report.line = "tightest jump: not known, " + std::to_string(report.measured) + " of " +
                      std::to_string(report.jumps) + " jumps measured within the budget";
    } else if (tight == nullptr) {
        report.line = "tightest jump: none, the route does not jump";
    } else {
        report.tightest = tight->Room();
        report.column = tight->playerX / kGameCellPx;
        report.line = "tightest jump: " + std::to_string(report.tightest) +
                      " frames either way at column " + std::to_string(report.column);
    }
    return report;
}

} // namespace plimbo
