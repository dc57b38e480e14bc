// The display's drawing operations on the back buffer.
#include "game/render/Display.h"

#include <algorithm>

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
    Forget();
    texts_.Clear();
    widths_.clear();
    lineHeights_.clear();
}

void Display::Release() {
    BackBuffer = Surface();
    Sheets = {};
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
    for (const KeptOperation& op : kept_) {
        Carry(op);
    }
    Forget();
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
    if (area.Left <= 0 && area.Top <= 0 && area.Right >= BackBuffer.width &&
        area.Bottom >= BackBuffer.height) {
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
