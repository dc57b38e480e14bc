// The BMP file layout: a 14-byte file header, an info header of 40 bytes or more, rows padded
// to 4 bytes, bottom row first unless the height is negative.
#include "pixels/BmpFile.h"

#include "base/ReadableFile.h"
#include "pixels/ByteOrder.h"

#include <cerrno>
#include <fstream>

namespace plimbo {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kBitFieldsSize = 12; // three masks after a 40-byte info header
constexpr std::size_t kLargestInfoHeader = 124;
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kRedMask = 0x00FF0000;
constexpr std::uint32_t kGreenMask = 0x0000FF00;
constexpr std::uint32_t kBlueMask = 0x000000FF;
constexpr std::uint16_t kWrittenBits = 24;
constexpr std::size_t kRowAlign = 4;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dpi
// Room for colour profiles and other trailing data a paint program may leave after the pixels.
constexpr std::size_t kTrailingSlack = 64 * 1024;

std::uint32_t Le16(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}

std::uint32_t Le32(std::span<const std::uint8_t> in, std::size_t at) {
    return Le16(in, at) | Le16(in, at + 2) << 16;
}

std::size_t RowBytes(std::size_t width, std::size_t bytesPerPixel) {
    return (width * bytesPerPixel + kRowAlign - 1) / kRowAlign * kRowAlign;
}

BmpRead Fail(BmpError error, std::string reason) {
    BmpRead r;
    r.error = error;
    r.reason = std::move(reason);
    return r;
}

// The largest file a read within `limits` needs: headers, masks, pixels and some slack.
std::size_t LargestFile(BmpLimits limits) {
    const auto w = static_cast<std::size_t>(std::max(limits.maxWidth, 0));
    const auto h = static_cast<std::size_t>(std::max(limits.maxHeight, 0));
    return kFileHeaderSize + kLargestInfoHeader + kBitFieldsSize + RowBytes(w, 4) * h +
           kTrailingSlack;
}

} // namespace

BmpRead DecodeBmp(std::span<const std::uint8_t> in, BmpLimits limits) {
    if (in.size() < kFileHeaderSize + kInfoHeaderSize || in[0] != 'B' || in[1] != 'M') {
        return Fail(BmpError::NotABitmap, "not a BMP file");
    }
    const std::uint32_t offset = Le32(in, 10);
    const std::uint32_t infoSize = Le32(in, 14);
    const auto width = static_cast<std::int32_t>(Le32(in, 18));
    const auto rawHeight = static_cast<std::int32_t>(Le32(in, 22));
    const std::uint32_t bits = Le16(in, 28);
    const std::uint32_t compression = Le32(in, 30);
    if (infoSize < kInfoHeaderSize || infoSize > kLargestInfoHeader ||
        offset < kFileHeaderSize + infoSize) {
        return Fail(BmpError::NotABitmap, "damaged BMP header");
    }
    if (bits != 24 && bits != 32) {
        return Fail(BmpError::Unsupported, std::to_string(bits) + "-bit BMP (24 or 32 wanted)");
    }
    if (compression == kBitFields && bits == 32) {
        const std::size_t masks = kFileHeaderSize + kInfoHeaderSize;
        if (in.size() < masks + kBitFieldsSize || Le32(in, masks) != kRedMask ||
            Le32(in, masks + 4) != kGreenMask || Le32(in, masks + 8) != kBlueMask) {
            return Fail(BmpError::Unsupported, "BMP colour masks other than red, green, blue");
        }
    } else if (compression != kNoCompression) {
        return Fail(BmpError::Unsupported, "compressed BMP");
    }
    // INT32_MIN has no positive counterpart; no sane picture comes near it anyway.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) {
        return Fail(BmpError::NotABitmap, "BMP of no pixels");
    }
    const bool bottomUp = rawHeight > 0;
    const std::int32_t height = bottomUp ? rawHeight : -rawHeight;
    if (width > limits.maxWidth || height > limits.maxHeight) {
        return Fail(BmpError::TooLarge, std::to_string(width) + " x " + std::to_string(height) +
                                            " pixels, more than " +
                                            std::to_string(limits.maxWidth) + " x " +
                                            std::to_string(limits.maxHeight));
    }
    const std::size_t bytesPerPixel = bits / 8;
    const std::size_t rowBytes = RowBytes(static_cast<std::size_t>(width), bytesPerPixel);
    const auto rows = static_cast<std::size_t>(height);
    if (offset > in.size() || (in.size() - offset) / rowBytes < rows) {
        return Fail(BmpError::CutShort, "pixel data shorter than the header says");
    }

    BmpRead r;
    r.picture = Surface(width, height);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t y = bottomUp ? rows - 1 - row : row;
        const std::uint8_t* p = in.data() + offset + row * rowBytes;
        std::uint32_t* out = r.picture.pixels.data() + y * static_cast<std::size_t>(width);
        for (std::int32_t x = 0; x < width; ++x, p += bytesPerPixel) {
            out[x] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
                     p[0];
        }
    }
    return r;
}

BmpRead ReadBmpFile(const std::string& path, BmpLimits limits) {
    std::string bytes;
    FileProblem problem;
    if (!ReadWholeFile(path, LargestFile(limits), bytes, problem)) {
        const BmpError error = problem.missing                       ? BmpError::NotFound
                               : problem.reason == kNotRegularFile ? BmpError::NotAFile
                               : problem.reason == kTooLarge       ? BmpError::TooLarge
                                                                   : BmpError::Unreadable;
        return Fail(error, problem.reason);
    }
    return DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     limits);
}

std::vector<std::uint8_t> EncodeBmp(const Surface& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    const std::size_t rowBytes = RowBytes(width, kWrittenBits / 8);
    const std::size_t pixelBytes = rowBytes * height;
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(offset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, static_cast<std::uint32_t>(offset + pixelBytes));
    PutLe32(out, 0); // reserved
    PutLe32(out, static_cast<std::uint32_t>(offset));
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, static_cast<std::uint32_t>(width));
    PutLe32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up
    PutLe16(out, 1);                                  // planes
    PutLe16(out, kWrittenBits);
    PutLe32(out, kNoCompression);
    PutLe32(out, static_cast<std::uint32_t>(pixelBytes));
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            out.push_back(static_cast<std::uint8_t>(p & 0xFF));         // blue
            out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));  // green
            out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF)); // red
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

bool WriteBmpFile(const std::string& path, const Surface& picture, std::string* reason) {
    const std::vector<std::uint8_t> out = EncodeBmp(picture);
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file && reason) {
        *reason = LastSystemReason();
    }
    return static_cast<bool>(file);
}

} // namespace plimbo
