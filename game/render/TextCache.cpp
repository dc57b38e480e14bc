// The kept rendered texts.
#include "game/render/TextCache.h"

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

} // namespace

const TextImage& TextCache::Get(TextRasterizer& text, const FontSpec& font, std::string_view s) {
    std::string key = KeyOf(font, s);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::move(key), Entry{text.Render(font, s), 0}).first;
    }
    it->second.usedIn = picture_;
    return it->second.image;
}

void TextCache::EndPicture() {
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.usedIn != picture_; });
    ++picture_;
}

} // namespace plimbo
