// Whole-file reads and writes, and packed values read back.
#include "tools/assetgen/BinaryFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace plimbo {

std::uint32_t GetLe16(const Bytes& in, std::size_t at) {
    if (at + 2 > in.size()) {
        throw std::runtime_error("file ends inside a header");
    }
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8);
}

std::uint32_t GetLe32(const Bytes& in, std::size_t at) {
    return GetLe16(in, at) | (GetLe16(in, at + 2) << 16);
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot create " + path.string());
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::filesystem::path& path) {
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace plimbo
