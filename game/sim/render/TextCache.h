// Rendered texts kept from one picture to the next, so a text that does not change is
// rendered once.
#pragma once

#include "game/sim/render/TextRasterizer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plimbo {

// The columns of one row of a rendered text that have any coverage: [first, end), empty when
// first >= end. Drawing visits only these.
struct TextRowSpan {
    int first = 0;
    int end = 0;
};

// A rendered text with the spans of its rows, `image.height` of them.
struct KeptText {
    TextImage image;
    std::vector<TextRowSpan> rows;
};

// Owned by the Display. Get() renders a text the first time it is asked for in a font and
// hands back the kept picture afterwards; EndPicture(), called at every flip, drops the texts
// that the picture just finished did not draw (a changed coin count, an old frame rate). A
// picture handed out stays valid for whoever still holds it.
class TextCache {
public:
    const std::shared_ptr<const KeptText>& Get(TextRasterizer& text, const FontSpec& font,
                                               std::string_view s);
    void EndPicture();
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const KeptText> text;
        std::uint64_t usedIn = 0; // the picture that last drew it
    };
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t picture_ = 0;
};

} // namespace plimbo
