// Test helper: a program started by a test, with its own environment, its stderr kept in a
// file, waited for with a time limit and killed when the test ends early.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plimbo::test {

// Changes to the test's environment for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

class ChildProcess {
public:
    // Starts argv[0] (searched on PATH) with stdin from /dev/null, stdout and stderr appended
    // to `outPath` ("" for /dev/null).
    ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env,
                 const std::string& outPath = "");
    // Kills the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // The exit status (128 + signal for a killed child), or nullopt when it still runs after
    // `limit`.
    std::optional<int> WaitFor(std::chrono::milliseconds limit);
    void Kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end (killed after `limit`) and returns its exit status; its output is
// appended to `outPath`.
int RunTool(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& outPath,
            std::chrono::milliseconds limit);

} // namespace plimbo::test
