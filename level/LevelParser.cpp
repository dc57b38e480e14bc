// The header and row rules of the level format.
#include "level/LevelParser.h"

#include <algorithm>
#include <cstring>

namespace plimbo {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kComma = ',';
// Beyond this many significant digits a value is out of range whatever it says; stop
// accumulating.
constexpr int kMaxDigitsTracked = 12;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == kCr || c == kLf;
}

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end) {
    const auto n = static_cast<std::size_t>(end - p);
    const auto* lf = static_cast<const char*>(std::memchr(p, kLf, n));
    const char* limit = lf ? lf : end;
    const auto* cr =
        static_cast<const char*>(std::memchr(p, kCr, static_cast<std::size_t>(limit - p)));
    return cr ? cr : limit;
}

// The index of the first byte of [p, p + n) that is in `set`, or n. Watched bytes are rare in
// a level, so blocks are tested whole with one branch each.
std::size_t FindByte(const CellByteSet& set, const char* p, std::size_t n) {
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        bool any = false;
        for (std::size_t k = 0; k < kBlock; ++k) {
            any |= set[static_cast<std::uint8_t>(p[i + k])];
        }
        if (any) {
            break;
        }
    }
    for (; i < n; ++i) {
        if (set[static_cast<std::uint8_t>(p[i])]) {
            return i;
        }
    }
    return n;
}

} // namespace

void LevelParser::HeaderValue::Add(char c) {
    started = true;
    if (IsBlank(c)) {
        trailing = content;
        return;
    }
    if (trailing) {
        invalid = true;
        return;
    }
    const bool first = !content;
    content = true;
    if (first && c == '-') {
        negative = true;
    } else if (c >= '0' && c <= '9') {
        ++digits;
        // Leading zeros change nothing, so they do not count toward the length limit.
        if (significantDigits > 0 || c != '0') {
            if (significantDigits < kMaxDigitsTracked) {
                magnitude = magnitude * 10 + (c - '0');
            }
            ++significantDigits;
        }
    } else {
        invalid = true;
    }
}

Int16 LevelParser::HeaderValue::Finish() const {
    if (invalid || digits == 0) {
        throw RuntimeFailure(FailureCode::TypeMismatch);
    }
    if (significantDigits > kMaxDigitsTracked) {
        ThrowOverflow();
    }
    return Int16(negative ? -magnitude : magnitude);
}

void LevelParser::Feed(const char* data, std::size_t size) {
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        if (pendingCr_) {
            pendingCr_ = false;
            if (*p == kLf) {
                ++p;
                continue;
            }
        }
        if (inRows_) {
            FeedRows(p, end);
        } else {
            FeedHeader(p, end);
        }
    }
}

void LevelParser::FeedHeader(const char*& p, const char* end) {
    while (p < end && !inRows_) {
        const char c = *p++;
        if (c == kComma || IsLineEnd(c)) {
            pendingCr_ = (c == kCr);
            value_.started = true;
            atLineStart_ = false;
            EndHeaderValue();
            if (IsLineEnd(c)) {
                ++line_;
                atLineStart_ = true;
            }
            if (pendingCr_) {
                return; // let Feed pair the CR with an LF
            }
        } else {
            atLineStart_ = false;
            value_.Add(c);
            // Nothing that follows can make this value valid again: stop reading the file
            // here rather than at the end of a line that may never come.
            if (value_.invalid) {
                throw RuntimeFailure(FailureCode::TypeMismatch);
            }
        }
    }
}

void LevelParser::EndHeaderValue() {
    const Int16 v = value_.Finish();
    value_ = HeaderValue{};
    if (valuesRead_++ == 0) {
        lastCol_ = v;
        return;
    }
    lastRow_ = v;
    grid_ = Grid(lastCol_, lastRow_);
    inRows_ = true;
}

void LevelParser::FeedRows(const char*& p, const char* end) {
    const char* lineEnd = FindLineEnd(p, end);
    if (lineEnd > p) {
        atLineStart_ = false;
        StoreRun(p, static_cast<std::size_t>(lineEnd - p));
    }
    p = lineEnd;
    if (p < end) {
        pendingCr_ = (*p == kCr);
        ++p;
        ++line_;
        atLineStart_ = true;
        // Past the last row only empty lines may follow, so the count can stop there.
        if (row_ <= lastRow_.Value()) {
            ++row_;
        }
        col_ = 0;
    }
}

void LevelParser::StoreRun(const char* p, std::size_t n) {
    if (row_ > lastRow_.Value()) {
        throw RuntimeFailure(FailureCode::SubscriptOutOfRange);
    }
    const std::size_t room = static_cast<std::size_t>(lastCol_.Value() + 1 - col_);
    const std::size_t take = std::min(n, room);
    std::size_t stored = 0;
    if (hook_.onCell) {
        for (;;) {
            const std::size_t at = stored + FindByte(hook_.bytes, p + stored, take - stored);
            if (at == take) {
                break;
            }
            CopyCells(p + stored, at + 1 - stored);
            stored = at + 1;
            hook_.onCell(grid_, Int16(col_ - 1), Int16(row_));
        }
    }
    CopyCells(p + stored, take - stored);
    if (take < n) {
        throw RuntimeFailure(FailureCode::SubscriptOutOfRange);
    }
}

void LevelParser::CopyCells(const char* p, std::size_t n) {
    // A NUL byte copies as 0, which is the empty cell.
    std::memcpy(grid_.RowData(row_) + col_, p, n);
    col_ += static_cast<int>(n);
}

void LevelParser::Finish() {
    if (inRows_) {
        return;
    }
    // A header cut short after a line end was cut short on the line that ended.
    if (atLineStart_ && line_ > 1) {
        --line_;
    }
    if (value_.started) {
        EndHeaderValue();
    }
    if (!inRows_) {
        throw RuntimeFailure(FailureCode::InputPastEndOfFile);
    }
}

} // namespace plimbo
