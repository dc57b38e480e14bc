// Fill and rectangle copies, clipped against both surfaces.
#include "game/sim/render/Blit.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace plimbo {
namespace {

std::uint32_t* Row(Surface& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
}
const std::uint32_t* Row(const Surface& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
}

// The width of the game's cells and most sprites.
constexpr int kCellRowPixels = 32;
constexpr std::uint32_t kFullCoverage = 255;

// The copy loops are made twice on x86-64, for AVX2 (eight pixels a step) and for the base
// instruction set; the loader picks one for the machine the program runs on.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define PLIMBO_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define PLIMBO_WIDE_VECTORS
#endif

// Written as a select rather than a branch so that the compiler turns it into vector code.
inline void KeyedRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        d[i] = s[i] == kKeyColour ? d[i] : s[i];
    }
}

// The C library's wide-character fill writes 32-bit words faster than a plain loop does,
// where its character is a 32-bit word.
void FillWords(std::uint32_t* to, std::size_t count, std::uint32_t colour) {
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour), count);
    } else {
        std::fill_n(to, count, colour);
    }
}

// Moves a span's start up to 0 where it lies below, moving the start of the span it is
// paired with (source or destination) along by as much.
void CutBelowZero(long long& start, long long& paired) {
    if (start < 0) {
        paired -= start;
        start = 0;
    }
}

// One channel of a blend: (over * c + under * (255 - c) + 127) / 255, where the division by
// 255 is exact as (v + 1 + (v >> 8)) >> 8 for every v it meets (below 65535).
constexpr std::uint32_t DivideBy255(std::uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// The part of a copy that happens: from column sl, row st of the source, width x height
// pixels to column dx, row dy of the destination; nothing when either is 0.
struct Placement {
    long long sl;
    long long st;
    long long width;
    long long height;
    long long dx;
    long long dy;
};

Placement Place(const Surface& dst, int destX, int destY, const Surface& src,
                const Rect32& srcRect) {
    // 64-bit arithmetic: the rectangle's values come from the game and may be far off.
    long long sl = srcRect.Left;
    long long st = srcRect.Top;
    long long sr = srcRect.Right;
    long long sb = srcRect.Bottom;
    long long dx = destX;
    long long dy = destY;

    // Cut the source to the sheet, moving the destination along with a cut on the left or top.
    CutBelowZero(sl, dx);
    CutBelowZero(st, dy);
    sr = std::min<long long>(sr, src.width);
    sb = std::min<long long>(sb, src.height);

    // Then cut it to the part that lands on the destination.
    CutBelowZero(dx, sl);
    CutBelowZero(dy, st);
    sr = std::min<long long>(sr, sl + (dst.width - dx));
    sb = std::min<long long>(sb, st + (dst.height - dy));
    return Placement{sl, st, std::max(0LL, sr - sl), std::max(0LL, sb - st), dx, dy};
}

} // namespace

PLIMBO_WIDE_VECTORS void BlendRow(std::uint32_t* pixels, const std::uint8_t* coverage,
                                  std::size_t n, std::uint32_t colour) {
    constexpr std::uint32_t kRedBlue = 0x00FF00FF;
    constexpr std::uint32_t kTop = 0xFF000000;
    // Red and blue side by side in one word: each lane's sum stays below 65536. Coverage 0
    // gives the pixel back and 255 the colour, so no pixel needs a branch (and one without
    // coverage keeps its top byte too).
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t c = coverage[k];
        const std::uint32_t keep = kFullCoverage - c;
        const std::uint32_t under = pixels[k];
        const std::uint32_t rb =
            (colour & kRedBlue) * c + (under & kRedBlue) * keep + (kFullCoverage / 2) * 0x00010001;
        const std::uint32_t g =
            ((colour >> 8) & 0xFF) * c + ((under >> 8) & 0xFF) * keep + kFullCoverage / 2;
        const std::uint32_t rbOut = ((rb + 0x00010001 + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
        pixels[k] = rbOut | (DivideBy255(g) << 8) | (c == 0 ? under & kTop : 0);
    }
}

void FillRect(Surface& dst, const Rect32& area, std::uint32_t colour) {
    const int left = std::max<std::int32_t>(area.Left, 0);
    const int top = std::max<std::int32_t>(area.Top, 0);
    const int right = std::min<std::int32_t>(area.Right, dst.width);
    const int bottom = std::min<std::int32_t>(area.Bottom, dst.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const auto width = static_cast<std::size_t>(right - left);
    if (left == 0 && right == dst.width) {
        // Whole rows lie one after the other: one fill over all of them.
        FillWords(Row(dst, top), width * static_cast<std::size_t>(bottom - top), colour);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        FillWords(Row(dst, y) + left, width, colour);
    }
}

Rect32 CopiedArea(const Surface& dst, int destX, int destY, const Surface& src,
                  const Rect32& srcRect) {
    const Placement p = Place(dst, destX, destY, src, srcRect);
    if (p.width == 0 || p.height == 0) {
        return {};
    }
    return Rect32{static_cast<std::int32_t>(p.dx), static_cast<std::int32_t>(p.dy),
                  static_cast<std::int32_t>(p.dx + p.width),
                  static_cast<std::int32_t>(p.dy + p.height)};
}

PLIMBO_WIDE_VECTORS void CopyRect(Surface& dst, int destX, int destY, const Surface& src,
                                  const Rect32& srcRect, bool keyed) {
    const Placement p = Place(dst, destX, destY, src, srcRect);
    if (p.width == 0 || p.height == 0) {
        return;
    }
    const long long sl = p.sl;
    const long long st = p.st;
    const long long sb = p.st + p.height;
    const long long dx = p.dx;
    const long long dy = p.dy;
    const int width = static_cast<int>(p.width);
    const auto from = [&](long long y) { return Row(src, static_cast<int>(y)) + sl; };
    const auto to = [&](long long y) { return Row(dst, static_cast<int>(dy + (y - st))) + dx; };
    // A whole cell's row, the common case, is copied with its width known to the compiler:
    // a few vector moves instead of a call.
    if (width == kCellRowPixels) {
        for (long long y = st; y < sb; ++y) {
            if (keyed) {
                KeyedRow(to(y), from(y), kCellRowPixels);
            } else {
                std::memcpy(to(y), from(y), kCellRowPixels * sizeof(std::uint32_t));
            }
        }
        return;
    }
    for (long long y = st; y < sb; ++y) {
        if (keyed) {
            KeyedRow(to(y), from(y), width);
        } else {
            std::memcpy(to(y), from(y), static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        }
    }
}

} // namespace plimbo
