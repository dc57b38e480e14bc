// The font's tables through stb_truetype, and the fixed-point rounding of a hinting renderer
// (26.6 pixels, 16.16 scale).
#include "game/text/font/FontTables.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace plimbo {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kTextDpi = 96.0;
constexpr std::int64_t kFixedOne = 65536; // 16.16
constexpr std::int64_t kSubpixels = 64;   // 26.6
constexpr char32_t kReplacement = 0xFFFD;

// 16.16 scale times font units, rounded to 26.6 as FreeType's FT_MulFix does.
std::int64_t MulFix(std::int64_t units, std::int64_t scale) {
    const std::int64_t product = units * scale;
    const std::int64_t magnitude = (product < 0 ? -product : product) + kFixedOne / 2;
    return product < 0 ? -(magnitude / kFixedOne) : magnitude / kFixedOne;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t Ceil26(std::int64_t v) {
    return FloorDiv(v + kSubpixels - 1, kSubpixels);
}

std::int64_t Round26(std::int64_t v) {
    return FloorDiv(v + kSubpixels / 2, kSubpixels);
}

} // namespace

struct FontTables::Font {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int unitsPerEm = 0;

    // The 16.16 scale at `pixelSize`, from the 26.6 size as the renderer is given it.
    std::int64_t Scale(double pixelSize) const {
        const auto size26 = static_cast<std::int64_t>(std::lround(pixelSize * kSubpixels));
        return (size26 * kFixedOne + unitsPerEm / 2) / unitsPerEm;
    }
};

double PixelsOfPoints(int points) {
    return points * kTextDpi / kPointsPerInch;
}

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80            ? 0
                          : (b >> 5) == 0x6   ? 1
                          : (b >> 4) == 0xE   ? 2
                          : (b >> 3) == 0x1E  ? 3
                                              : -1;
        if (extra < 0 || (extra > 0 && static_cast<std::size_t>(extra) >= s.size() - i)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = ok && (cont >> 6) == 0x2;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::optional<FontTables> FontTables::Parse(std::vector<std::uint8_t> file, std::string& error) {
    auto font = std::make_shared<Font>();
    font->bytes = std::move(file);
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->info, font->bytes.data(), offset) == 0) {
        error = "not a font file";
        return std::nullopt;
    }
    // head.unitsPerEm: what a scale of one pixel per em gives back.
    const float perEm = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
    font->unitsPerEm = perEm > 0 ? static_cast<int>(std::lround(1.0 / perEm)) : 0;
    if (font->unitsPerEm <= 0) {
        error = "the font has no size in units";
        return std::nullopt;
    }
    FontTables tables;
    tables.font_ = std::move(font);
    return tables;
}

FontSizeMetrics FontTables::Metrics(double pixelSize) const {
    int ascender = 0;
    int descender = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascender, &descender, &lineGap);
    const std::int64_t scale = font_->Scale(pixelSize);
    FontSizeMetrics m;
    m.ascent = static_cast<int>(Ceil26(MulFix(ascender, scale)));
    m.descent = static_cast<int>(Ceil26(MulFix(descender, scale)));
    m.height = static_cast<int>(Ceil26(MulFix(ascender - descender, scale)));
    m.lineSkip = static_cast<int>(Ceil26(MulFix(ascender - descender + lineGap, scale)));
    return m;
}

FontTables::Line FontTables::Layout(std::string_view utf8, double pixelSize) const {
    const std::int64_t scale = font_->Scale(pixelSize);
    const float bitmapScale =
        stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(pixelSize));
    Line line;
    std::int64_t pen = 0; // 26.6
    std::int64_t left = 0;
    std::int64_t right = 0;
    int previous = -1;
    for (const char32_t c : DecodeUtf8(utf8)) {
        const int glyph = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(c));
        if (previous >= 0) {
            pen += MulFix(stbtt_GetGlyphKernAdvance(&font_->info, previous, glyph), scale);
        }
        const std::int64_t at = FloorDiv(pen, kSubpixels);
        line.pens.push_back(static_cast<int>(at));
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&font_->info, glyph, bitmapScale, bitmapScale, &x0, &y0, &x1, &y1);
        if (x1 > x0) {
            left = std::min(left, at + x0);
            right = std::max(right, at + x1);
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font_->info, glyph, &advance, &bearing);
        pen += Round26(MulFix(advance, scale)) * kSubpixels;
        previous = glyph;
    }
    right = std::max(right, FloorDiv(pen, kSubpixels));
    line.origin = static_cast<int>(-left);
    line.width = static_cast<int>(right - left);
    return line;
}

std::vector<std::uint8_t> FontTables::Paint(std::string_view utf8, double pixelSize, int width,
                                            int height, int baseline) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(width, 0)) *
                                  static_cast<std::size_t>(std::max(height, 0)));
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(pixelSize));
    const std::vector<char32_t> text = DecodeUtf8(utf8);
    const Line line = Layout(utf8, pixelSize);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int glyph = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(text[i]));
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&font_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w <= 0 || h <= 0) {
            continue;
        }
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stbtt_MakeGlyphBitmap(&font_->info, bitmap.data(), w, h, w, scale, scale, glyph);
        for (int y = 0; y < h; ++y) {
            const int ty = baseline + y0 + y;
            for (int x = 0; x < w; ++x) {
                const int tx = line.origin + line.pens[i] + x0 + x;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                    continue;
                }
                std::uint8_t& cell = out[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(tx)];
                cell = std::max(cell, bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)]);
            }
        }
    }
    return out;
}

} // namespace plimbo
