// PNG chunks with CRC-32 around a zlib stream (deflate plus Adler-32).
#include "pixels/PngFile.h"

#include "pixels/Deflate.h"

#include <array>
#include <fstream>

namespace plimbo {

namespace {
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr std::uint32_t kAdlerModulus = 65521u;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kZlibCmf = 0x78; // deflate, 32 KiB window
constexpr std::uint8_t kZlibFlg = 0x01; // no dictionary, check bits for 0x78

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? kCrcPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return (b << 16) | a;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeStart = out.size();
    PutText(out, type);
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, Crc32(out.data() + typeStart, out.size() - typeStart));
}

Bytes Zlib(const Bytes& raw) {
    Bytes out{kZlibCmf, kZlibFlg};
    const Bytes deflated = DeflateFixed(raw);
    out.insert(out.end(), deflated.begin(), deflated.end());
    PutBe32(out, Adler32(raw));
    return out;
}
} // namespace

Bytes EncodePng(int width, int height, PngPixels layout, const Bytes& pixels) {
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(layout);
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + rowBytes));
    for (int y = 0; y < height; ++y) {
        raw.push_back(kFilterNone);
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(width));
    PutBe32(header, static_cast<std::uint32_t>(height));
    header.push_back(kBitDepth);
    header.push_back(layout == PngPixels::Rgba ? kColourTypeRgba : kColourTypeRgb);
    header.push_back(0); // compression
    header.push_back(0); // filter method
    header.push_back(0); // no interlace

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Zlib(raw));
    PutChunk(out, "IEND", Bytes{});
    return out;
}

Bytes EncodePng(const Surface& picture, PngPixels layout) {
    const auto channels = static_cast<std::size_t>(layout);
    Bytes bytes;
    bytes.reserve(picture.pixels.size() * channels);
    for (const std::uint32_t p : picture.pixels) {
        bytes.push_back(RedOf(p));
        bytes.push_back(GreenOf(p));
        bytes.push_back(BlueOf(p));
        if (layout == PngPixels::Rgba) {
            bytes.push_back(AlphaOf(p));
        }
    }
    return EncodePng(picture.width, picture.height, layout, bytes);
}

bool WritePngFile(const std::string& path, const Surface& picture, PngPixels layout) {
    const Bytes png = EncodePng(picture, layout);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    return static_cast<bool>(file);
}

} // namespace plimbo
