// Running plimbo --headless and reading its trace.
#include "tests/replays/ReplayRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plimbo::test {
namespace {

// An integer field of a trace line, or nullopt when the line has none of that name.
std::optional<long long> IntField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(line.substr(at + key.size()));
}

std::string TextField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

int Field(const std::string& line, const std::string& name) {
    const auto v = IntField(line, name);
    EXPECT_TRUE(v.has_value()) << "no " << name << " in " << line;
    return v ? static_cast<int>(*v) : 0;
}

std::vector<ReplayEvent> ReadEvents(const std::filesystem::path& trace) {
    std::vector<ReplayEvent> events;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        ReplayEvent e;
        e.ev = TextField(line, "ev");
        e.flip = IntField(line, "flip").value_or(-1);
        if (e.ev == "level") {
            e.n = Field(line, "n");
        } else if (e.ev == "frame") {
            e.lives = Field(line, "Lives");
            e.playerX = Field(line, "PlayerX");
            e.playerY = Field(line, "PlayerY");
            e.camX = Field(line, "CamX");
            e.camY = Field(line, "CamY");
        }
        events.push_back(std::move(e));
    }
    return events;
}

} // namespace

std::int64_t LastScriptFlip(const std::string& scriptPath) {
    std::ifstream in(scriptPath);
    EXPECT_TRUE(in.good()) << "cannot read " << scriptPath;
    static const std::regex kLine(R"(^\s*(\d+)\s)");
    std::int64_t last = -1;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, kLine)) {
            last = std::stoll(m[1]);
        }
    }
    return last;
}

ReplayResult RunReplay(const std::string& scriptPath, std::int64_t frames,
                       std::optional<int> level) {
    const auto trace = std::filesystem::temp_directory_path() /
                       ("plimbo-replay-" + std::to_string(::getpid()) + "-" +
                        std::filesystem::path(scriptPath).stem().string() + ".jsonl");
    std::vector<std::string> args{
        PLIMBO_GAME_PROGRAM, "--headless", "--game-dir",           PLIMBO_GAME_DIR, "--input",
        scriptPath,          "--frames",   std::to_string(frames), "--trace",       trace.string()};
    if (level) {
        args.insert(args.end(), {"--level", std::to_string(*level)});
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    ReplayResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    }
    result.events = ReadEvents(trace);
    std::filesystem::remove(trace);
    return result;
}

} // namespace plimbo::test
