// plimbo-prove: tells whether a level file can be finished, by searching a way to its flag in
// the real game code on every core.
//
//   plimbo-prove FILE [--budget SECONDS] [--keys OUT] [--start C,R] [--game-dir DIR]
//
// Progress goes to stderr at most once a second; the last line on stdout is the verdict.
// Exit status: 0 finishable (keys written to OUT), 1 no way found within the budget, 2 the
// level's failure, a bad start cell or a bad command line.
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/Paths.h"
#include "level/GameFolder.h"
#include "sheet/SheetLayout.h"
#include "prove/search/LevelProof.h"
#include "prove/check/ReplayCheck.h"
#include "prove/search/ToolArgs.h"
#include "prove/search/ToolMain.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kExitFinishable = kToolExitDone;
constexpr int kExitNoWay = 1;
// The level's failure, a bad start cell, or (as for every search tool) a bad command line.
constexpr int kExitLevel = kToolExitUsage;
constexpr const char* kProgramName = "plimbo-prove";
constexpr double kProgressEverySeconds = 1.0;
constexpr const char* kUsage =
    "usage: plimbo-prove FILE [--budget SECONDS] [--keys OUT] [--start C,R] [--game-dir DIR]\n"
    "                    [--threads N]\n"
    "  Searches a way from the level's start to its flag on every core.\n"
    "  --budget SECONDS  give up after this long (default 60)\n"
    "  --keys OUT        write the route found as a key script for plimbo --headless --play\n"
    "  --start C,R       start on cell C,R as plimbo --play FILE --start C,R does\n"
    "  --game-dir DIR    the game's folder with its sheets (default: the game's,\n"
    "                    beside this program or installed)\n"
    "  --threads N       search on N cores (default: all)\n"
    "Exit status: 0 finishable, 1 no way found within the budget, 2 the level's failure,\n"
    "a bad start cell or a bad option.\n";

// The level's failure in the game's own words: the level is the one a person gave.
std::string GameFailureLine(const RuntimeFailure& f) {
    return WithDetail(FailureMessage(f.Number(), f.Text()), f.Detail());
}

constexpr ToolInfo kTool{kProgramName, kExitLevel, kUsage, GameFailureLine};

struct Options {
    ProofRequest request;
    std::string keysOut;
    bool help = false;
};

void ParseCell(const std::string& text, ProofRequest& r) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        const std::optional<int> column = WholeNumber(text.substr(0, comma));
        const std::optional<int> row = WholeNumber(text.substr(comma + 1));
        if (column && row) {
            r.startCol = *column;
            r.startRow = *row;
            return;
        }
    }
    throw std::invalid_argument("--start needs a cell as COLUMN,ROW, not \"" + text + "\"");
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    ForEachArg(args, [&](const std::string& a, const ArgValue& value) {
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--budget") {
            o.request.budgetSeconds = PositiveSeconds(value(), a);
        } else if (a == "--keys") {
            o.keysOut = value();
        } else if (a == "--start") {
            ParseCell(value(), o.request);
        } else if (a == "--game-dir") {
            o.request.gameFolder = value();
        } else if (a == "--threads") {
            o.request.threads = PositiveCount(value(), a);
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option " + a);
        } else if (o.request.levelFile.empty()) {
            o.request.levelFile = a;
        } else {
            throw std::invalid_argument("one level file only, not also \"" + a + "\"");
        }
    });
    if (!o.help && o.request.levelFile.empty()) {
        throw std::invalid_argument("give the level file to prove");
    }
    if (o.request.gameFolder.empty()) {
        o.request.gameFolder = GameFolderFor(ProgramFolder());
    }
    return o;
}

int Run(Options& o) {
    if (o.help) {
        std::cout << kUsage;
        return kExitFinishable;
    }
    // The search reports at most once a second, and once more as each widening attempt
    // ends: the line is held back until a second has passed since the last.
    o.request.progress = [last = -kProgressEverySeconds](const SearchProgress& p) mutable {
        if (p.seconds - last < kProgressEverySeconds) {
            return;
        }
        last = p.seconds;
        char line[160];
        std::snprintf(line, sizeof line, "%lld frames explored, best column %d, %.1f s",
                      static_cast<long long>(p.framesPlayed), p.furthestX / kGameCellPx, p.seconds);
        std::cerr << kProgramName << ": " << line << std::endl;
    };
    o.request.check = HeadlessCheck(o.request);
    const Proof proof = ProveLevel(o.request);
    if (proof.verdict == Verdict::Finishable && !o.keysOut.empty()) {
        try {
            AtomicWriteFile(o.keysOut, proof.keys);
        } catch (const RuntimeFailure& f) {
            std::cerr << kProgramName << ": cannot write " << o.keysOut << ": " << f.Text()
                      << std::endl;
            std::cout << proof.line << std::endl;
            return kExitNoWay;
        }
    }
    std::cout << proof.line << std::endl;
    switch (proof.verdict) {
    case Verdict::Finishable:
        return kExitFinishable;
    case Verdict::LevelFailure:
    case Verdict::BadStart:
        return kExitLevel;
    case Verdict::NoWay:
    case Verdict::Cancelled:
    case Verdict::Unconfirmed:
        break;
    }
    return kExitNoWay;
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    return plimbo::RunTool(plimbo::kTool, argc, argv, plimbo::ParseOptions, plimbo::Run);
}
