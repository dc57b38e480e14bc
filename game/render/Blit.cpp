// Fill and rectangle copies, clipped against both surfaces.
#include "game/render/Blit.h"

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

} // namespace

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

void CopyRect(Surface& dst, int destX, int destY, const Surface& src, const Rect32& srcRect,
              bool keyed) {
    // 64-bit arithmetic: the rectangle's values come from the game and may be far off.
    long long sl = srcRect.Left;
    long long st = srcRect.Top;
    long long sr = srcRect.Right;
    long long sb = srcRect.Bottom;
    long long dx = destX;
    long long dy = destY;

    // Cut the source to the sheet, moving the destination along with a cut on the left or top.
    if (sl < 0) {
        dx -= sl;
        sl = 0;
    }
    if (st < 0) {
        dy -= st;
        st = 0;
    }
    sr = std::min<long long>(sr, src.width);
    sb = std::min<long long>(sb, src.height);

    // Then cut it to the part that lands on the destination.
    if (dx < 0) {
        sl -= dx;
        dx = 0;
    }
    if (dy < 0) {
        st -= dy;
        dy = 0;
    }
    sr = std::min<long long>(sr, sl + (dst.width - dx));
    sb = std::min<long long>(sb, st + (dst.height - dy));

    if (sl >= sr || st >= sb) {
        return;
    }
    const int width = static_cast<int>(sr - sl);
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
