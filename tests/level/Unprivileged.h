// Running part of a test as an ordinary user, so that file permissions bind even under root.
#pragma once

#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plimbo::test {

// The user the tests become when they run as root.
inline constexpr uid_t kNobody = 65534;

// Runs `body` as an ordinary user and returns what it returns (0 for success). Under root it
// runs in a child process that has given up root; the child's crash returns -1. Without root it
// runs right here. Folders the body uses must be open to kNobody.
inline int RunUnprivileged(const std::function<int()>& body) {
    if (::geteuid() != 0) {
        return body();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(100);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace plimbo::test
