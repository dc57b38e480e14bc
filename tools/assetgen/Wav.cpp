// WAV writing and reading.
#include "tools/assetgen/Wav.h"

#include "tools/assetgen/BinaryFile.h"

#include <stdexcept>

namespace plimbo {

namespace {
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr std::uint32_t kFormatPcm = 1;
constexpr std::uint32_t kChannels = 1;
constexpr std::uint32_t kBitsPerSample = 16;
constexpr std::uint32_t kBytesPerSample = kBitsPerSample / 8;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
} // namespace

void WriteWav(const std::filesystem::path& path, const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * kBytesPerSample);
    Bytes out;
    PutText(out, "RIFF");
    PutLe32(out, 4 + kChunkHeader + kFmtChunkSize + kChunkHeader + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLe32(out, kFmtChunkSize);
    PutLe16(out, kFormatPcm);
    PutLe16(out, kChannels);
    PutLe32(out, static_cast<std::uint32_t>(sound.sampleRate));
    PutLe32(out, static_cast<std::uint32_t>(sound.sampleRate) * kChannels * kBytesPerSample);
    PutLe16(out, kChannels * kBytesPerSample);
    PutLe16(out, kBitsPerSample);
    PutText(out, "data");
    PutLe32(out, dataBytes);
    for (std::int16_t s : sound.samples) {
        PutLe16(out, static_cast<std::uint16_t>(s));
    }
    WriteFileBytes(path, out);
}

PcmSound ReadWav(const std::filesystem::path& path) {
    const Bytes in = ReadFileBytes(path);
    const std::string name = path.string();
    auto tagAt = [&](std::size_t at, const char* tag) {
        return at + 4 <= in.size() && std::equal(tag, tag + 4, in.begin() + static_cast<long>(at));
    };
    if (!tagAt(0, "RIFF") || !tagAt(8, "WAVE")) {
        throw std::runtime_error(name + ": not a RIFF WAVE file");
    }
    PcmSound sound;
    bool haveFormat = false;
    std::size_t at = kRiffHeader;
    while (at + kChunkHeader <= in.size()) {
        const std::uint32_t size = GetLe32(in, at + 4);
        const std::size_t body = at + kChunkHeader;
        if (body + size > in.size()) {
            throw std::runtime_error(name + ": chunk runs past the end");
        }
        if (tagAt(at, "fmt ")) {
            if (GetLe16(in, body) != kFormatPcm || GetLe16(in, body + 2) != kChannels ||
                GetLe16(in, body + 14) != kBitsPerSample) {
                throw std::runtime_error(name + ": not 16-bit mono PCM");
            }
            sound.sampleRate = static_cast<int>(GetLe32(in, body + 4));
            haveFormat = true;
        } else if (tagAt(at, "data")) {
            if (!haveFormat) {
                throw std::runtime_error(name + ": data before format");
            }
            for (std::size_t i = 0; i + 1 < size; i += kBytesPerSample) {
                sound.samples.push_back(static_cast<std::int16_t>(GetLe16(in, body + i)));
            }
            return sound;
        }
        at = body + size + (size & 1u);
    }
    throw std::runtime_error(name + ": no data chunk");
}

} // namespace plimbo
