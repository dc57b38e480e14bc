// Spawning a test's child program and waiting for it.
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plimbo::test {
namespace {

void SendTo(posix_spawn_file_actions_t& actions, int fd, const std::string& path) {
    if (!path.empty()) {
        posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
}

} // namespace

Ended RunToEnd(const std::string& program, const std::vector<std::string>& args,
               const Redirects& to) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    SendTo(actions, 1, to.out);
    SendTo(actions, 2, to.err);
    Ended ended;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return ended;
    }
    ended.started = true;
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid) {
        return ended;
    }
    if (WIFEXITED(wstatus)) {
        ended.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        ended.signal = WTERMSIG(wstatus);
    }
    return ended;
}

} // namespace plimbo::test
