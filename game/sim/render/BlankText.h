// A text rasterizer for runs whose pictures nobody looks at (the level search): every text
// measures nothing and draws nothing. Texts only place pixels, so the game plays the same.
#pragma once

#include "game/sim/render/TextRasterizer.h"

#include <memory>

namespace plimbo {

class BlankText final : public TextRasterizer {
public:
    int TextWidth(const FontSpec&, std::string_view) override { return 0; }
    int LineHeight(const FontSpec&) override { return 0; }
    TextImage Render(const FontSpec&, std::string_view) override { return {}; }
};

inline std::unique_ptr<TextRasterizer> MakeBlankText() {
    return std::make_unique<BlankText>();
}

} // namespace plimbo
