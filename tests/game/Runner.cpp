// Spawning the game binary and collecting what it left.
#include "Runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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
    std::vector<std::string> args = {PLIMBO_BINARY, "--headless", "--game-dir", dir.Path(),
                                     "--input",     input,        "--trace",    trace};
    if (frames > 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(frames));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    RunResult result;
    const int rc = posix_spawn(&pid, PLIMBO_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << PLIMBO_BINARY;
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = ReadBytes(err);
    result.trace = ReadTrace(trace);
    return result;
}

} // namespace plimbo::test
