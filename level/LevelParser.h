// The level reading steps as a push parser, so a file of any length is read in fixed chunks.
#pragma once

#include "level/LevelFile.h"

#include <cstddef>

namespace plimbo {

// Fed the bytes of a file in order, it fills the grid it was given. The grid is assigned when
// the header is complete. Used by ReadLevel and ParseLevel only.
class LevelParser {
public:
    LevelParser(Grid& grid, const CellHook& hook) : grid_(grid), hook_(hook) {}

    void Feed(const char* data, std::size_t size);
    // The end of the file: a header cut short fails here.
    void Finish();

    // The line (1 for the first) that the last byte fed, or the end of the file, lies on: where
    // a failure thrown by Feed or Finish was found.
    int Line() const { return line_; }

private:
    // One header value as it is read: blanks and tabs around it are dropped; it must then be
    // an optional minus and decimal digits. Feeding stops with 13 at the first character that
    // makes it invalid.
    struct HeaderValue {
        bool started = false;  // a character of it was consumed
        bool content = false;  // a character other than a blank was seen
        bool trailing = false; // a blank followed the content
        bool negative = false;
        bool invalid = false;
        int digits = 0;            // every digit, leading zeros too
        int significantDigits = 0; // digits from the first non-zero one on
        long long magnitude = 0;
        void Add(char c);
        Int16 Finish() const;
    };

    void FeedHeader(const char*& p, const char* end);
    void EndHeaderValue();
    void FeedRows(const char*& p, const char* end);
    void StoreRun(const char* p, std::size_t n);
    // Stores n bytes at the current column and moves past them.
    void CopyCells(const char* p, std::size_t n);

    Grid& grid_;
    const CellHook& hook_;
    bool inRows_ = false;
    bool pendingCr_ = false; // a CR was the last byte: an LF right after it belongs to it
    int valuesRead_ = 0;
    HeaderValue value_;
    Int16 lastCol_;
    Int16 lastRow_;
    int row_ = 0;
    int col_ = 0;
    int line_ = 1;
    bool atLineStart_ = true; // nothing but line ends since the last line end, or nothing yet
};

} // namespace plimbo
