// Test helper: runs a program to its end without a shell, with its standard output and error
// sent to files when the test wants them. Called by the fixtures that start the game, the
// proof and the level search; the child shares the test's environment and standard input.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plimbo::test {

// Where a child's output goes: a file (created or emptied first), or, when empty, wherever
// the test's own goes.
struct Redirects {
    std::string out;
    std::string err;
};

// How a run ended.
struct Ended {
    bool started = false;      // false when the program could not be started
    std::optional<int> status; // the exit status, when it exited
    int signal = 0;            // the signal that ended it, when one did

    // As a shell reports it: the exit status, or 128 + the signal's number.
    int ShellStatus() const { return status ? *status : kSignalStatusBase + signal; }

    static constexpr int kSignalStatusBase = 128;
};

// Runs `program` (a path, not searched for on PATH) with `args` after its own name and waits
// for it. A program that cannot be started fails the calling test.
Ended RunToEnd(const std::string& program, const std::vector<std::string>& args,
               const Redirects& to = {});

} // namespace plimbo::test
