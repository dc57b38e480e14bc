// plimbo-prove: tells whether a level file can be finished, by searching a way to its flag in
// the real game code on every core.
//
//   plimbo-prove FILE [--budget SECONDS] [--keys OUT] [--start C,R] [--game-dir DIR]
//
// Progress goes to stderr at most once a second; the last line on stdout is the verdict.
// Exit status: 0 finishable (keys written to OUT), 1 cannot be finished (proven: every
// state explored, or the game itself fails on every way on), 2 a failure (the level's, a bad
// start cell, an output that cannot be written, a bad command line), 3 undecided (no way
// found within the budget; there may be one).
#include "game/sim/Game.h"
#include "game/sim/Plimbo.h"
#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/Paths.h"
#include "level/GameFolder.h"
#include "sheet/SheetLayout.h"
#include "prove/search/LevelProof.h"
#include "prove/search/ProofRoom.h"
#include "prove/check/ReplayCheck.h"
#include "prove/search/ToolArgs.h"
#include "prove/search/ToolMain.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo {
namespace {

constexpr int kExitFinishable = kToolExitDone;
constexpr int kExitNoWay = 1;
constexpr int kExitUndecided = 3;
// The level's failure, a bad start cell, or (as for every search tool) a bad command line.
constexpr int kExitLevel = kToolExitUsage;
constexpr const char* kProgramName = "plimbo-prove";
constexpr double kProgressEverySeconds = 1.0;
constexpr const char* kUsage =
    "usage: plimbo-prove FILE [--budget SECONDS] [--keys OUT] [--start C,R] [--game-dir DIR]\n"
    "                    [--threads N] [--reach FILE] [--room]\n"
    "  Searches a way from the level's start to its flag on every core.\n"
    "  --budget SECONDS  give up after this long (default 60)\n"
    "  --keys OUT        write the route found as a key script for plimbo --headless --play\n"
    "  --start C,R       start on cell C,R as plimbo --play FILE --start C,R does\n"
    "  --game-dir DIR    the game's folder with its sheets (default: the game's,\n"
    "                    beside this program or installed)\n"
    "  --threads N       search on N cores (default: all, and no more than the machine has)\n"
    "  --reach FILE      write the cells the player reached: the level's header line, then\n"
    "                    its rows with # for a reached cell and . for one never reached\n"
    "  --room            after a route is found, measure how many frames each of its jumps\n"
    "                    may come earlier or later, and name the tightest (same budget)\n"
    "Exit status: 0 finishable; 1 cannot be finished (every state the player can reach was\n"
    "explored, or the game itself stops on every way on); 2 the level's failure, a bad start\n"
    "cell, an output that cannot be written or a bad option; 3 undecided: no way found within\n"
    "the budget, but one may exist (a longer --budget may find it).\n";

// The level's failure in the game's own words: the level is the one a person gave.
std::string GameFailureLine(const RuntimeFailure& f) {
    return WithDetail(FailureMessage(f.Number(), f.Text()), f.Detail());
}

constexpr ToolInfo kTool{kProgramName, kExitLevel, kUsage, GameFailureLine};

struct Options {
    ProofRequest request;
    std::string keysOut;
    std::string reachOut;
    bool room = false;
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
        } else if (a == "--reach") {
            o.reachOut = value();
        } else if (a == "--room") {
            o.room = true;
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

int ExitStatus(Verdict v) {
    switch (v) {
    case Verdict::Finishable:
        return kExitFinishable;
    case Verdict::NoWay:
    case Verdict::GameStops:
        return kExitNoWay;
    case Verdict::Undecided:
    case Verdict::Cancelled:
        return kExitUndecided;
    case Verdict::LevelFailure:
    case Verdict::BadStart:
    case Verdict::Unconfirmed:
        break;
    }
    return kExitLevel;
}

// Why a file cannot be written at `path` (its folder must take a new file, as the atomic
// write makes one beside it and renames it), or empty.
std::string WhyNotWritable(const std::string& path) {
    const std::filesystem::path p(path);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        return "it is a folder";
    }
    const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return folder.string() + ": " + std::strerror(errno);
    }
    if (std::filesystem::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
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
    // Outputs are checked before the search, so that a long proof is not lost at its end.
    for (const std::string* out : {&o.keysOut, &o.reachOut}) {
        const std::string why = out->empty() ? std::string() : WhyNotWritable(*out);
        if (!why.empty()) {
            std::cerr << kProgramName << ": cannot write " << *out << ": " << why << std::endl;
            return kExitLevel;
        }
    }
    std::string threadNote;
    o.request.threads = UsableThreads(o.request.threads, 0, &threadNote);
    if (!threadNote.empty()) {
        std::cerr << kProgramName << ": " << threadNote << std::endl;
    }
    o.request.check = HeadlessCheck(o.request);
    const Proof proof = ProveLevel(o.request);
    const std::string reach = ReachText(proof.run.reach);
    const std::vector<std::pair<std::string, std::string>> outputs{
        {proof.verdict == Verdict::Finishable ? o.keysOut : std::string(), proof.keys},
        {reach.empty() ? std::string() : o.reachOut, reach}};
    for (const auto& [path, text] : outputs) {
        if (path.empty()) {
            continue;
        }
        try {
            AtomicWriteFile(path, text);
        } catch (const RuntimeFailure& f) {
            std::cerr << kProgramName << ": cannot write " << path << ": "
                      << (f.Reason().empty() ? f.Text() : f.Reason()) << std::endl;
            std::cout << proof.line << std::endl;
            return kExitLevel;
        }
    }
    std::cout << proof.line << std::endl;
    if (o.room && proof.verdict == Verdict::Finishable) {
        const RoomReport room = MeasureProofRoom(o.request, proof, [](int done, int jumps) {
            std::cerr << kProgramName << ": room of " << done << " of " << jumps
                      << " jumps measured" << std::endl;
        });
        std::cout << room.line << std::endl;
    }
    return ExitStatus(proof.verdict);
}

} // namespace
} // namespace plimbo

int main(int argc, char** argv) {
    return plimbo::RunTool(plimbo::kTool, argc, argv, plimbo::ParseOptions, plimbo::Run);
}
