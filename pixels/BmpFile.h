// Windows bitmaps in and out of a Surface: the game's and the editor's sheets, the headless
// runner's pictures and the asset tool's files.
#pragma once

#include "pixels/Surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plimbo {

// Why a picture could not be read.
enum class BmpError {
    None,
    NotFound,    // no file at the path (or a folder on the way is missing)
    NotAFile,    // a folder, FIFO, device or the like
    Unreadable,  // the system refused to open or read it
    NotABitmap,  // no BMP header, or one that makes no sense
    Unsupported, // a depth or compression other than 24- or 32-bit uncompressed
    TooLarge,    // wider or higher than the reader was allowed to take
    CutShort,    // less pixel data than the header announces
};

// The largest picture a read accepts. Checked against the header before anything is
// allocated, so a damaged header cannot make the reader take much memory.
struct BmpLimits {
    int maxWidth = 0;
    int maxHeight = 0;
};

struct BmpRead {
    Surface picture;                  // 0x00RRGGBB, top row first; empty on failure
    BmpError error = BmpError::None;
    std::string reason;               // a short text for `error`, empty on success
    explicit operator bool() const { return error == BmpError::None; }
};

// Reads a BMP: 24 or 32 bits a pixel, uncompressed (32-bit bit fields too when they are the
// usual red, green, blue order), bottom-up or top-down. A 32-bit file's fourth byte is dropped.
BmpRead DecodeBmp(std::span<const std::uint8_t> bytes, BmpLimits limits);
// The same from a file. Only a regular file is read; opening does not block on a FIFO.
BmpRead ReadBmpFile(const std::string& path, BmpLimits limits);

// A bottom-up 24-bit BMP of `picture` (BITMAPINFOHEADER, no compression, rows padded to four
// bytes, 96 dpi). The top byte of every pixel is left out.
std::vector<std::uint8_t> EncodeBmp(const Surface& picture);
// Writes EncodeBmp(picture) to `path`; false when the file cannot be written whole, with the
// system's reason in `reason` when one is given.
bool WriteBmpFile(const std::string& path, const Surface& picture, std::string* reason = nullptr);

} // namespace plimbo
