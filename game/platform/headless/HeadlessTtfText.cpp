// The native headless runner draws its texts as the desktop does.
#include "game/platform/headless/HeadlessPlatform.h"
#include "game/text/ttf/TtfTextRasterizer.h"

namespace plimbo {

std::unique_ptr<TextRasterizer> MakeHeadlessText() {
    return MakeTtfText();
}

} // namespace plimbo
