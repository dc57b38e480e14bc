// The display's drawing operations on the back buffer.
#include "game/render/Display.h"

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
}

void Display::Release() {
    BackBuffer = Surface();
    Sheets = {};
    texts_.Clear();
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
    const TextImage& image = texts_.Get(*text_, bufferFont_, text);
    const std::uint32_t colour = PixelOfBgr(textColour_);
    for (int row = 0; row < image.height; ++row) {
        const long long by = static_cast<long long>(y) + row;
        if (by < 0 || by >= BackBuffer.height) {
            continue;
        }
        for (int col = 0; col < image.width; ++col) {
            const long long bx = static_cast<long long>(x) + col;
            if (bx < 0 || bx >= BackBuffer.width) {
                continue;
            }
            const unsigned coverage =
                image.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(col)];
            if (coverage == 0) {
                continue;
            }
            std::uint32_t& pixel = BackBuffer.At(static_cast<int>(bx), static_cast<int>(by));
            pixel = coverage >= kFullCoverage ? colour : Blend(pixel, colour, coverage);
        }
    }
}

double Display::TextWidth(std::string_view text) {
    if (text_ == nullptr) {
        return 0;
    }
    return text_->TextWidth(WindowFont, text);
}

double Display::TextHeight(std::string_view /*text*/) {
    if (text_ == nullptr) {
        return 0;
    }
    return text_->LineHeight(WindowFont);
}

} // namespace plimbo
