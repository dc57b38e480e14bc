// The display's drawing operations on the back buffer.
#include "game/render/Display.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr unsigned kFullCoverage = 255;

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
    const unsigned keep = kFullCoverage - coverage;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned d = (under >> shift) & 0xFFu;
        const unsigned s = (over >> shift) & 0xFFu;
        const unsigned mixed = (s * coverage + d * keep + kFullCoverage / 2) / kFullCoverage;
        out |= mixed << shift;
    }
    return out;
}

} // namespace

void Display::Create(TextRasterizer& text) {
    text_ = &text;
    BackBuffer = Surface(kViewWidth, kViewHeight);
    texts_.Clear();
    widths_.clear();
    lineHeights_.clear();
}

void Display::Release() {
    BackBuffer = Surface();
    Sheets = {};
    texts_.Clear();
    widths_.clear();
    lineHeights_.clear();
    text_ = nullptr;
}

void Display::Fill(const Rect32& area, std::uint32_t colour) {
    FillRect(BackBuffer, area, colour);
}

void Display::Copy(int destX, int destY, int sheet, const Rect32& srcRect, bool keyed) {
    if (sheet < 0 || sheet >= static_cast<int>(Sheets.size())) {
        return;
    }
    CopyRect(BackBuffer, destX, destY, Sheets[static_cast<std::size_t>(sheet)], srcRect, keyed);
}

void Display::DrawText(int x, int y, std::string_view text) {
    if (text_ == nullptr) {
        return;
    }
    const KeptText& kept = texts_.Get(*text_, bufferFont_, text);
    const TextImage& image = kept.image;
    const std::uint32_t colour = PixelOfBgr(textColour_);
    // The part of the text's picture that lands on the back buffer, worked out once.
    const long long left = x;
    const long long top = y;
    const long long firstRow = std::max(0LL, -top);
    const long long endRow = std::min<long long>(image.height, BackBuffer.height - top);
    const long long firstCol = std::max(0LL, -left);
    const long long endCol = std::min<long long>(image.width, BackBuffer.width - left);
    for (long long row = firstRow; row < endRow; ++row) {
        const TextRowSpan& span = kept.rows[static_cast<std::size_t>(row)];
        const long long from = std::max<long long>(firstCol, span.first);
        const long long to = std::min<long long>(endCol, span.end);
        if (from >= to) {
            continue;
        }
        const std::uint8_t* coverage =
            image.alpha.data() + static_cast<std::size_t>(row * image.width + from);
        std::uint32_t* pixel =
            &BackBuffer.At(static_cast<int>(left + from), static_cast<int>(top + row));
        const auto n = static_cast<std::size_t>(to - from);
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned c = coverage[k];
            if (c != 0) {
                pixel[k] = c >= kFullCoverage ? colour : Blend(pixel[k], colour, c);
            }
        }
    }
}

double Display::Measured(std::vector<Measure>& kept, std::string_view text, bool width) {
    // Few texts are ever measured (the status line's places, the menu's lines), so a short
    // list searched from the front serves; a list that keeps growing starts again.
    constexpr std::size_t kMaxKept = 64;
    for (const Measure& m : kept) {
        if (m.text == text && m.font.points == WindowFont.points && m.font.name == WindowFont.name) {
            return m.value;
        }
    }
    if (kept.size() >= kMaxKept) {
        kept.clear();
    }
    const double value =
        width ? text_->TextWidth(WindowFont, text) : text_->LineHeight(WindowFont);
    kept.push_back(Measure{WindowFont, std::string(text), value});
    return value;
}

double Display::TextWidth(std::string_view text) {
    if (text_ == nullptr) {
        return 0;
    }
    return Measured(widths_, text, true);
}

double Display::TextHeight(std::string_view /*text*/) {
    if (text_ == nullptr) {
        return 0;
    }
    // The line height is the font's, whatever the text.
    return Measured(lineHeights_, {}, false);
}

} // namespace plimbo
