// The kept rendered texts.
#include "game/sim/render/TextCache.h"

#include <algorithm>

namespace plimbo {
namespace {

// One key for font and text: the NUL cannot occur in a font name or in a text the game draws.
std::string KeyOf(const FontSpec& font, std::string_view s) {
    std::string key = font.name;
    key += '\0';
    key += std::to_string(font.points);
    key += '\0';
    key += s;
    return key;
}

KeptText Keep(TextImage image) {
    KeptText kept;
    kept.rows.resize(static_cast<std::size_t>(std::max(image.height, 0)));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row =
            image.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        int first = 0;
        while (first < image.width && row[first] == 0) {
            ++first;
        }
        int end = image.width;
        while (end > first && row[end - 1] == 0) {
            --end;
        }
        kept.rows[static_cast<std::size_t>(y)] = {first, end};
    }
    kept.image = std::move(image);
    return kept;
}

} // namespace

const std::shared_ptr<const KeptText>& TextCache::Get(TextRasterizer& text, const FontSpec& font,
                                                      std::string_view s) {
    std::string key = KeyOf(font, s);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        auto made = std::make_shared<const KeptText>(Keep(text.Render(font, s)));
        it = entries_.emplace(std::move(key), Entry{std::move(made), 0}).first;
    }
    it->second.usedIn = picture_;
    return it->second.text;
}

void TextCache::EndPicture() {
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.usedIn != picture_; });
    ++picture_;
}

} // namespace plimbo
