// Rendered texts kept from one picture to the next, so a text that does not change is
// rendered once.
#pragma once

#include "game/text/TextRasterizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plimbo {

// Owned by the Display. Get() renders a text the first time it is asked for in a font and
// hands back the kept picture afterwards; EndPicture(), called at every flip, drops the texts
// that the picture just finished did not draw (a changed coin count, an old frame rate).
class TextCache {
public:
    const TextImage& Get(TextRasterizer& text, const FontSpec& font, std::string_view s);
    void EndPicture();
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        TextImage image;
        std::uint64_t usedIn = 0; // the picture that last drew it
    };
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t picture_ = 0;
};

} // namespace plimbo
