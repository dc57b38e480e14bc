// Fill and rectangle copies, clipped against both surfaces.
#include "game/render/Blit.h"

#include <algorithm>
#include <cstring>

namespace plimbo {
namespace {

std::uint32_t* Row(Surface& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
}
const std::uint32_t* Row(const Surface& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
}

// Written as a select rather than a branch so that the compiler turns it into vector code.
void KeyedRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        d[i] = s[i] == kKeyColour ? d[i] : s[i];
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
    // One row by hand, the others copied from it: the library's copy is fast at any
    // optimisation level.
    std::uint32_t* first = Row(dst, top) + left;
    std::fill(first, first + (right - left), colour);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int y = top + 1; y < bottom; ++y) {
        std::memcpy(Row(dst, y) + left, first, bytes);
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
    for (long long y = st; y < sb; ++y) {
        const std::uint32_t* from = Row(src, static_cast<int>(y)) + sl;
        std::uint32_t* to = Row(dst, static_cast<int>(dy + (y - st))) + dx;
        if (keyed) {
            KeyedRow(to, from, width);
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        }
    }
}

} // namespace plimbo
