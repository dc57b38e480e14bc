// The display's drawing operations on the back buffer.
#include "game/sim/render/Display.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace plimbo {
namespace {

// Draws `kept` with its top-left corner at (x, y): only the glyphs' pixels change, blended by
// their coverage. The part of the text's picture that lands on `dst` is worked out once.
void PaintText(Surface& dst, int x, int y, const KeptText& kept, std::uint32_t colour) {
    const TextImage& image = kept.image;
    const long long left = x;
    const long long top = y;
    const long long firstRow = std::max(0LL, -top);
    const long long endRow = std::min<long long>(image.height, dst.height - top);
    const long long firstCol = std::max(0LL, -left);
    const long long endCol = std::min<long long>(image.width, dst.width - left);
    for (long long row = firstRow; row < endRow; ++row) {
        const TextRowSpan& span = kept.rows[static_cast<std::size_t>(row)];
        const long long from = std::max<long long>(firstCol, span.first);
        const long long to = std::min<long long>(endCol, span.end);
        if (from >= to) {
            continue;
        }
        const std::uint8_t* coverage =
            image.alpha.data() + static_cast<std::size_t>(row * image.width + from);
        std::uint32_t* pixel = &dst.At(static_cast<int>(left + from), static_cast<int>(top + row));
        BlendRow(pixel, coverage, static_cast<std::size_t>(to - from), colour);
    }
}

} // namespace

void Display::Create(TextRasterizer& text) {
    text_ = &text;
    BackBuffer = Surface(kViewWidth, kViewHeight);
    painted_.known = false;
    Forget();
    texts_.Clear();
    widths_.clear();
    lineHeights_.clear();
}

void Display::Release() {
    BackBuffer = Surface();
    Sheets = {};
    painted_.known = false;
    Forget();
    texts_.Clear();
    widths_.clear();
    lineHeights_.clear();
    text_ = nullptr;
}

void Display::SetPainting(Painting painting) {
    if (painting == Painting::AtOnce) {
        Paint();
    }
    painting_ = painting;
}

void Display::Paint() {
    std::size_t next = 0;
    // A picture that begins with a fill of the whole buffer (every frame does) is filled only
    // where no later opaque copy lands: a pixel under one ends as that copy makes it, whatever
    // the fill and the operations between left there.
    if (!kept_.empty() && kept_.front().kind == KeptOperation::Kind::Fill &&
        CoversBuffer(kept_.front().rect)) {
        FillAround(kept_.front().colour);
        next = 1;
    }
    const bool beganWithFill = next == 1;
    for (; next < kept_.size(); ++next) {
        Carry(kept_[next]);
    }
    NotePainted(beganWithFill);
    Forget();
}

Rect32 Display::CopiedAreaOf(const KeptOperation& op) const {
    return CopiedArea(BackBuffer, op.x, op.y, Sheets[static_cast<std::size_t>(op.index)], op.rect);
}

Rect32 Display::ChangedArea(const KeptOperation& op) const {
    switch (op.kind) {
    case KeptOperation::Kind::Fill:
        return op.rect;
    case KeptOperation::Kind::Copy:
        return CopiedAreaOf(op);
    case KeptOperation::Kind::Text: {
        // The text's whole picture; FillRect cuts it to the buffer.
        const TextImage& image = keptTexts_[static_cast<std::size_t>(op.index)]->image;
        const auto end = [](int from, int size) {
            return static_cast<std::int32_t>(std::min<long long>(
                static_cast<long long>(from) + size, std::numeric_limits<std::int32_t>::max()));
        };
        return Rect32{op.x, op.y, end(op.x, image.width), end(op.y, image.height)};
    }
    }
    return {};
}

void Display::NotePainted(bool beganWithFill) {
    // Areas are filled row by row, a call each: past this many (a crowd of sprites) that costs
    // more than one fill of the whole buffer.
    constexpr std::size_t kMaxAreas = 256;
    if (!beganWithFill) {
        // Painted over whatever was there: forgotten unless nothing was painted at all.
        painted_.known = painted_.known && kept_.empty();
        return;
    }
    painted_.areas.clear();
    painted_.known = kept_.size() <= kMaxAreas;
    if (!painted_.known) {
        return;
    }
    painted_.colour = kept_.front().colour;
    for (std::size_t i = 1; i < kept_.size(); ++i) {
        const Rect32 r = ChangedArea(kept_[i]);
        if (r.Left < r.Right && r.Top < r.Bottom) {
            painted_.areas.push_back(r);
        }
    }
}

bool Display::CoversBuffer(const Rect32& area) const {
    return area.Left <= 0 && area.Top <= 0 && area.Right >= BackBuffer.width &&
           area.Bottom >= BackBuffer.height;
}

void Display::FillAround(std::uint32_t colour) {
    // The holes: opaque copies one after another along a band of rows, left to right, each
    // band below the ones before (the tile pass draws its rows so). Any other opaque copy is
    // filled under as well.
    holes_.clear();
    for (std::size_t i = 1; i < kept_.size(); ++i) {
        const KeptOperation& op = kept_[i];
        if (op.kind != KeptOperation::Kind::Copy || op.keyed) {
            continue;
        }
        const Rect32 r = CopiedAreaOf(op);
        if (r.Left >= r.Right || r.Top >= r.Bottom) {
            continue;
        }
        if (!holes_.empty()) {
            const Rect32& last = holes_.back();
            const bool alongTheBand =
                r.Top == last.Top && r.Bottom == last.Bottom && r.Left >= last.Right;
            if (!alongTheBand && r.Top < last.Bottom) {
                continue;
            }
        }
        holes_.push_back(r);
    }
    if (painted_.known && painted_.colour == colour) {
        // The buffer is that colour already, but for what the last picture drew over it.
        for (const Rect32& r : painted_.areas) {
            if (!InsideAHole(r)) {
                FillRect(BackBuffer, r, colour);
            }
        }
        return;
    }
    const int width = BackBuffer.width;
    int y = 0;
    for (std::size_t i = 0; i < holes_.size();) {
        const int top = holes_[i].Top;
        const int bottom = holes_[i].Bottom;
        FillRect(BackBuffer, Rect32{0, y, width, top}, colour);
        int x = 0;
        for (; i < holes_.size() && holes_[i].Top == top; ++i) {
            FillRect(BackBuffer, Rect32{x, top, holes_[i].Left, bottom}, colour);
            x = holes_[i].Right;
        }
        FillRect(BackBuffer, Rect32{x, top, width, bottom}, colour);
        y = bottom;
    }
    FillRect(BackBuffer, Rect32{0, y, width, BackBuffer.height}, colour);
}

bool Display::InsideAHole(const Rect32& r) const {
    // The holes lie in bands from the top, left to right along each band: the one that could
    // hold r is the last that starts before r's top-left corner in that order. Another hole
    // holding r is missed, which costs only a fill.
    const auto after = std::upper_bound(
        holes_.begin(), holes_.end(), r, [](const Rect32& a, const Rect32& h) {
            return a.Top < h.Top || (a.Top == h.Top && a.Left < h.Left);
        });
    if (after == holes_.begin()) {
        return false;
    }
    const Rect32& h = *std::prev(after);
    return h.Left <= r.Left && h.Top <= r.Top && r.Right <= h.Right && r.Bottom <= h.Bottom;
}

void Display::Forget() {
    kept_.clear();
    keptTexts_.clear();
}

void Display::Keep(const KeptOperation& op) {
    // A picture that is never asked for and never begins with a fill of the whole buffer
    // would keep growing the list: past this many operations it is painted after all.
    constexpr std::size_t kMaxKept = 1 << 16;
    if (kept_.size() >= kMaxKept) {
        Paint();
    }
    kept_.push_back(op);
}

void Display::Carry(const KeptOperation& op) {
    if (painting_ == Painting::AtOnce) {
        painted_.known = false;
    }
    switch (op.kind) {
    case KeptOperation::Kind::Fill:
        FillRect(BackBuffer, op.rect, op.colour);
        break;
    case KeptOperation::Kind::Copy:
        CopyRect(BackBuffer, op.x, op.y, Sheets[static_cast<std::size_t>(op.index)], op.rect,
                 op.keyed);
        break;
    case KeptOperation::Kind::Text:
        PaintText(BackBuffer, op.x, op.y, *keptTexts_[static_cast<std::size_t>(op.index)],
                  op.colour);
        break;
    }
}

void Display::Fill(const Rect32& area, std::uint32_t colour) {
    const KeptOperation op{KeptOperation::Kind::Fill, false, 0, 0, 0, area, colour};
    if (painting_ == Painting::AtOnce) {
        Carry(op);
        return;
    }
    // Nothing drawn before a fill of the whole buffer can show through it.
    if (CoversBuffer(area)) {
        Forget();
    }
    Keep(op);
}

void Display::Copy(int destX, int destY, int sheet, const Rect32& srcRect, bool keyed) {
    if (sheet < 0 || sheet >= static_cast<int>(Sheets.size())) {
        return;
    }
    const KeptOperation op{KeptOperation::Kind::Copy, keyed, destX, destY, sheet, srcRect, 0};
    if (painting_ == Painting::AtOnce) {
        Carry(op);
    } else {
        Keep(op);
    }
}

void Display::DrawText(int x, int y, std::string_view text) {
    if (text_ == nullptr) {
        return;
    }
    // Rendered now, whether painted now or later: a text that cannot be rendered fails here.
    const std::shared_ptr<const KeptText>& kept = texts_.Get(*text_, bufferFont_, text);
    const std::uint32_t colour = PixelOfBgr(textColour_);
    if (painting_ == Painting::AtOnce) {
        painted_.known = false;
        PaintText(BackBuffer, x, y, *kept, colour);
        return;
    }
    keptTexts_.push_back(kept);
    Keep(KeptOperation{KeptOperation::Kind::Text, false, x, y,
                       static_cast<int>(keptTexts_.size() - 1), Rect32{}, colour});
}

double Display::Measured(std::vector<Measure>& kept, std::string_view text, bool width) {
    // Few texts are ever measured (the status line's places, the menu's lines), so a short
    // list searched from the front serves; a list that keeps growing starts again.
    constexpr std::size_t kMaxKept = 64;
    for (const Measure& m : kept) {
        if (m.text == text && m.font.points == WindowFont.points &&
            m.font.name == WindowFont.name) {
            return m.value;
        }
    }
    if (kept.size() >= kMaxKept) {
        kept.clear();
    }
    const double value = width ? text_->TextWidth(WindowFont, text) : text_->LineHeight(WindowFont);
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
