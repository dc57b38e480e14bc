// What ends a search tool's run early, as its stderr says it.
#include "prove/search/ToolMain.h"

#include "game/sim/ProgramOutcome.h"

#include <iostream>

namespace plimbo {

std::string ToolFailureLine(const RuntimeFailure& failure) {
    return WithDetail("failure " + std::to_string(failure.Number()) + ", " + failure.Text(),
                      failure.Detail());
}

int ReportBadCommandLine(const ToolInfo& tool, const std::invalid_argument& why) {
    std::cerr << tool.name << ": " << why.what() << '\n' << tool.usage << std::flush;
    return kToolExitUsage;
}

int RunReportingFailures(const ToolInfo& tool, const std::function<int()>& run) {
    try {
        return run();
    } catch (const StartupError& e) {
        std::cerr << tool.name << ": " << e.message << std::endl;
    } catch (const RuntimeFailure& f) {
        std::cerr << tool.name << ": " << tool.failureLine(f) << std::endl;
    } catch (const ProgramEnd&) {
        std::cerr << tool.name << ": the game ended before play" << std::endl;
    }
    return tool.failedExit;
}

} // namespace plimbo
