// The tools of the view, in tool-bar order. A new tool is its class and one line here.
#include "editor/core/tools/BrushTool.h"
#include "editor/core/tools/FillTool.h"
#include "editor/core/tools/RectangleTool.h"
#include "editor/core/tools/SelectTool.h"
#include "editor/core/tools/ToolBox.h"

namespace plimbo {

std::vector<std::unique_ptr<Tool>> MakeTools() {
    std::vector<std::unique_ptr<Tool>> tools;
    tools.push_back(std::make_unique<BrushTool>());
    tools.push_back(std::make_unique<RectangleTool>());
    tools.push_back(std::make_unique<FillTool>());
    tools.push_back(std::make_unique<SelectTool>());
    return tools;
}

} // namespace plimbo
