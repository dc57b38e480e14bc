// The tools of the view, in tool-bar order. A new tool is its class and one line here.
#include "editor/core/tools/BrushTool.h"
#include "editor/core/tools/ToolBox.h"

namespace plimbo {

std::vector<std::unique_ptr<Tool>> MakeTools() {
    std::vector<std::unique_ptr<Tool>> tools;
    tools.push_back(std::make_unique<BrushTool>());
    return tools;
}

} // namespace plimbo
