// Starting, waiting for and killing a test's child programs.
#include "tests/desktop/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plimbo::test {
namespace {

constexpr int kExecFailed = 127;
constexpr int kSignalBase = 128;
constexpr auto kPollStep = std::chrono::milliseconds(10);

std::vector<std::string> Environment(const EnvChanges& changes) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::size_t eq = entry.find('=');
        if (eq != std::string::npos) {
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            vars[name] = *value;
        } else {
            vars.erase(name);
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) {
        out.push_back(name + "=" + value);
    }
    return out;
}

int StatusOf(int raw) {
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    return kSignalBase + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env,
                           const std::string& outPath) {
    // Everything the child needs is built before the fork.
    std::vector<std::string> envStrings = Environment(env);
    std::vector<char*> envp;
    for (std::string& s : envStrings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& s : args) {
        argp.push_back(s.data());
    }
    argp.push_back(nullptr);
    const std::string out = outPath.empty() ? "/dev/null" : outPath;

    pid_ = ::fork();
    if (pid_ == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0) {
            ::dup2(in, STDIN_FILENO);
        }
        if (o >= 0) {
            ::dup2(o, STDOUT_FILENO);
            ::dup2(o, STDERR_FILENO);
        }
        ::setpgid(0, 0);
        ::execvpe(argp[0], argp.data(), envp.data());
        ::_exit(kExecFailed);
    }
}

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::Running() {
    return !WaitFor(std::chrono::milliseconds(0)).has_value();
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    if (status_ || pid_ <= 0) {
        return pid_ <= 0 ? std::optional<int>(kExecFailed) : status_;
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int raw = 0;
        const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            status_ = StatusOf(raw);
            return status_;
        }
        if (r < 0 && errno != EINTR) {
            status_ = kExecFailed;
            return status_;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

void ChildProcess::Kill() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        status_ = StatusOf(raw);
    }
}

int RunTool(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& outPath,
            std::chrono::milliseconds limit) {
    ChildProcess tool(argv, env, outPath);
    if (const std::optional<int> status = tool.WaitFor(limit)) {
        return *status;
    }
    tool.Kill();
    return kSignalBase + SIGKILL;
}

} // namespace plimbo::test
