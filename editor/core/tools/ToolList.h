// The one list of the view's tools, and the factory each tool's file defines.
#pragma once

#include "editor/core/tools/Tool.h"

#include <memory>

// The tools in tool-bar order, the brush first. A new tool is one file in this folder,
// NameTool.cpp, whose class stays inside that file and which defines
// `std::unique_ptr<Tool> MakeNameTool()`, plus one line `TOOL(Name)` here: the build takes
// every source in the folder, the declarations below check each factory's type where it is
// defined, and MakeTools (ToolList.cpp) makes them in this order.
#define PLIMBO_EDITOR_TOOLS(TOOL) \
    TOOL(Brush)                   \
    TOOL(Rectangle)               \
    TOOL(Fill)                    \
    TOOL(Select)

namespace plimbo {

#define PLIMBO_DECLARE_TOOL_FACTORY(Name) std::unique_ptr<Tool> Make##Name##Tool();
PLIMBO_EDITOR_TOOLS(PLIMBO_DECLARE_TOOL_FACTORY)
#undef PLIMBO_DECLARE_TOOL_FACTORY

} // namespace plimbo
