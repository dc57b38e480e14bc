// A PNG encoder for small pictures: stored (uncompressed) deflate blocks inside zlib framing,
// which every PNG reader accepts. Icons are a few hundred kilobytes at most.
#include "game/desktop/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace plimbo {
namespace {

constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::size_t kStoredBlockMax = 65535;
constexpr std::uint32_t kAdlerModulus = 65521;
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr std::uint8_t kZlibHeader[] = {0x78, 0x01};
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFFu));
    }
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    Be32(out, Crc(typed));
}

std::string Zlib(const std::string& raw) {
    std::string z(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(static_cast<char>(last ? 1 : 0));
        z.push_back(static_cast<char>(n & 0xFFu));
        z.push_back(static_cast<char>((n >> 8) & 0xFFu));
        z.push_back(static_cast<char>(~n & 0xFFu));
        z.push_back(static_cast<char>((~n >> 8) & 0xFFu));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char ch : raw) {
        a = (a + static_cast<std::uint8_t>(ch)) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    Be32(z, (b << 16) | a);
    return z;
}

} // namespace

std::string PngBytes(const IconImage& icon) {
    std::string png(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    std::string header;
    Be32(header, static_cast<std::uint32_t>(icon.size));
    Be32(header, static_cast<std::uint32_t>(icon.size));
    header += {static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};
    Chunk(png, "IHDR", header);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(icon.size) *
                (4 * static_cast<std::size_t>(icon.size) + 1));
    for (int y = 0; y < icon.size; ++y) {
        raw.push_back(static_cast<char>(kFilterNone));
        for (int x = 0; x < icon.size; ++x) {
            const std::uint32_t p =
                icon.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.size) +
                          static_cast<std::size_t>(x)];
            raw.push_back(static_cast<char>((p >> 16) & 0xFFu));
            raw.push_back(static_cast<char>((p >> 8) & 0xFFu));
            raw.push_back(static_cast<char>(p & 0xFFu));
            raw.push_back(static_cast<char>((p >> 24) & 0xFFu));
        }
    }
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", "");
    return png;
}

bool WritePng(const std::string& path, const IconImage& icon) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << PngBytes(icon);
    return static_cast<bool>(out);
}

} // namespace plimbo
