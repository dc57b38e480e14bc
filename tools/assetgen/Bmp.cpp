// BMP writing and reading for 24-bit pictures.
#include "Bmp.h"

#include "BinaryFile.h"

#include <cstdlib>
#include <stdexcept>

namespace plimbo {

namespace {
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitsPerPixel = 24;
constexpr std::uint32_t kBytesPerPixel = 3;
constexpr std::uint32_t kRowAlign = 4;
constexpr std::uint32_t kPlanes = 1;
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dpi

std::uint32_t RowBytes(int width) {
    const std::uint32_t raw = static_cast<std::uint32_t>(width) * kBytesPerPixel;
    return (raw + kRowAlign - 1) / kRowAlign * kRowAlign;
}
} // namespace

void WriteBmp(const std::filesystem::path& path, const Image& image) {
    const std::uint32_t rowBytes = RowBytes(image.Width());
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.Height());
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    Bytes out;
    PutText(out, "BM");
    PutLe32(out, offset + pixelBytes);
    PutLe32(out, 0); // reserved
    PutLe32(out, offset);
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, static_cast<std::uint32_t>(image.Width()));
    PutLe32(out, static_cast<std::uint32_t>(image.Height())); // positive: bottom-up
    PutLe16(out, kPlanes);
    PutLe16(out, kBitsPerPixel);
    PutLe32(out, kNoCompression);
    PutLe32(out, pixelBytes);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours
    for (int y = image.Height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.resize(rowStart + rowBytes, 0);
    }
    WriteFileBytes(path, out);
}

Image ReadBmp(const std::filesystem::path& path) {
    const Bytes in = ReadFileBytes(path);
    const std::string name = path.string();
    if (in.size() < kFileHeaderSize + kInfoHeaderSize || in[0] != 'B' || in[1] != 'M') {
        throw std::runtime_error(name + ": not a BMP file");
    }
    const std::uint32_t offset = GetLe32(in, 10);
    const auto width = static_cast<std::int32_t>(GetLe32(in, 18));
    const auto rawHeight = static_cast<std::int32_t>(GetLe32(in, 22));
    if (GetLe16(in, 28) != kBitsPerPixel || GetLe32(in, 30) != kNoCompression) {
        throw std::runtime_error(name + ": not an uncompressed 24-bit BMP");
    }
    const bool bottomUp = rawHeight > 0;
    const int height = std::abs(rawHeight);
    if (width <= 0 || height == 0) {
        throw std::runtime_error(name + ": empty picture");
    }
    const std::uint32_t rowBytes = RowBytes(width);
    if (offset + rowBytes * static_cast<std::uint32_t>(height) > in.size()) {
        throw std::runtime_error(name + ": pixel data cut short");
    }
    Image image(width, height, Rgb{});
    for (int row = 0; row < height; ++row) {
        const int y = bottomUp ? height - 1 - row : row;
        const std::size_t start = offset + static_cast<std::size_t>(row) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = start + static_cast<std::size_t>(x) * kBytesPerPixel;
            image.Set(x, y, Rgb{in[p + 2], in[p + 1], in[p]});
        }
    }
    return image;
}

} // namespace plimbo
