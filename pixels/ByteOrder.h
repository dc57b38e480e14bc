// Little- and big-endian byte packing for the binary file writers (BMP, PNG, WAV, MIDI).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plimbo {

using Bytes = std::vector<std::uint8_t>;

void PutLe16(Bytes& out, std::uint32_t value);
void PutLe32(Bytes& out, std::uint32_t value);
void PutBe16(Bytes& out, std::uint32_t value);
void PutBe32(Bytes& out, std::uint32_t value);
void PutText(Bytes& out, std::string_view text);

} // namespace plimbo
