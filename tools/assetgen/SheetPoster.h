// The documentation picture docs/sheet.png: the editor's sheet at four times its size, each
// cell labelled with the cell codes and sprites drawn from it, and the coin frames below.
#pragma once

#include "tools/assetgen/SheetBuilder.h"
#include "pixels/Surface.h"

namespace plimbo {

Surface DrawSheetPoster(const BuiltSheets& sheets);

} // namespace plimbo
