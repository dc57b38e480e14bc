// Making the listed tools, in the list's order.
#include "editor/core/tools/ToolList.h"

#include "editor/core/tools/ToolBox.h"

namespace plimbo {

std::vector<std::unique_ptr<Tool>> MakeTools() {
    std::vector<std::unique_ptr<Tool>> tools;
#define PLIMBO_MAKE_TOOL(Name) tools.push_back(Make##Name##Tool());
    PLIMBO_EDITOR_TOOLS(PLIMBO_MAKE_TOOL)
#undef PLIMBO_MAKE_TOOL
    return tools;
}

} // namespace plimbo
