// The main of the search tools (plimbo-prove, levelsearch, levelroom): reading the command line,
// running, and reporting on stderr what ends a run early, each line led by the tool's name.
//
//   int main(int argc, char** argv) {
//       return plimbo::RunTool(plimbo::kTool, argc, argv, plimbo::ParseOptions, plimbo::Run);
//   }
#pragma once

#include "base/Failure.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plimbo {

// The exit statuses the search tools agree on; a tool's other statuses lie between.
enum ToolExit : int {
    kToolExitDone = 0,
    kToolExitFailed = 1,
    kToolExitUsage = 2, // a bad command line
};

// "failure N, TEXT": a failure of the game as a tool reports it.
std::string ToolFailureLine(const RuntimeFailure& failure);

struct ToolInfo {
    const char* name;                 // leads every line on stderr
    int failedExit = kToolExitFailed; // the status when the game fails or ends early
    const char* usage = "";           // printed after the reason for a bad command line
    std::string (*failureLine)(const RuntimeFailure&) = ToolFailureLine;
};

// Reports a bad command line ("NAME: why" and the usage text); returns kToolExitUsage.
int ReportBadCommandLine(const ToolInfo& tool, const std::invalid_argument& why);

// Returns run(); a StartupError, RuntimeFailure or ProgramEnd thrown by it is reported on
// stderr and returns tool.failedExit.
int RunReportingFailures(const ToolInfo& tool, const std::function<int()>& run);

// parse(the arguments after the program's name) gives the options, whose bad ones it throws as
// std::invalid_argument; run(options) gives the exit status.
template <class Parse, class Run>
int RunTool(const ToolInfo& tool, int argc, char** argv, Parse parse, Run run) {
    decltype(parse(std::vector<std::string>{})) options;
    try {
        options = parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        return ReportBadCommandLine(tool, e);
    }
    return RunReportingFailures(tool, [&] { return run(options); });
}

} // namespace plimbo
