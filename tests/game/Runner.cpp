// Spawning the game binary and collecting what it left.
#include "tests/game/Runner.h"

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

namespace plimbo::test {

std::vector<TraceEvent> RunResult::All(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : trace) {
        if (e.ev == ev) {
            out.push_back(e);
        }
    }
    return out;
}

TraceEvent RunResult::FrameAt(long long flip) const {
    for (const TraceEvent& e : trace) {
        if (e.ev == "frame" && e.Flip() == flip) {
            return e;
        }
    }
    ADD_FAILURE() << "no frame event at flip " << flip;
    return {};
}

const TraceEvent* RunResult::First(const std::string& ev, long long afterFlip) const {
    for (const TraceEvent& e : trace) {
        if (e.ev == ev && e.Flip() > afterFlip) {
            return &e;
        }
    }
    return nullptr;
}

std::string NewGameThen(const std::string& script) {
    return "0 Return\n1 -\n" + script;
}

RunResult RunPlimbo(const GameDir& dir, const std::string& script, long long frames,
                    const std::vector<std::string>& extra) {
    const std::string input = dir.File("keys.txt");
    const std::string trace = dir.File("trace.jsonl");
    const std::string err = dir.File("stderr.txt");
    WriteBytes(input, script);
    std::vector<std::string> args = {"--headless", "--game-dir", dir.Path(), "--input",
                                     input,        "--trace",    trace};
    if (frames > 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(frames));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult result;
    const Ended ended = RunToEnd(PLIMBO_BINARY, args, {"/dev/null", err});
    if (!ended.started) {
        return result;
    }
    result.status = ended.ShellStatus();
    result.err = ReadBytes(err);
    result.trace = ReadTrace(trace);
    return result;
}

} // namespace plimbo::test
