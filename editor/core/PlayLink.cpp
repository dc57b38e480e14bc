// Raw deflate through zlib, base64url through Qt.
#include "editor/core/PlayLink.h"

#include "level/LevelFile.h"

#include <QByteArray>
#include <stdexcept>
#include <zlib.h>

namespace plimbo {
namespace {

// Negative window bits ask zlib for the bare deflate stream: no zlib header, no checksum.
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemoryLevel = 8; // zlib's default

std::string RawDeflate(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start a deflate stream");
    }
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib could not compress the level");
    }
    return out;
}

} // namespace

std::string LevelLinkData(std::string_view fileBytes) {
    const std::string packed = RawDeflate(fileBytes);
    return QByteArray(packed.data(), static_cast<qsizetype>(packed.size()))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

std::string PlayLink(const std::string& pageAddress, const Grid& grid) {
    return pageAddress.substr(0, pageAddress.find('#')) + "#level=" +
           LevelLinkData(FormatLevel(grid));
}

} // namespace plimbo
