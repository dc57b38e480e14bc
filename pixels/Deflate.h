// A small deflate (RFC 1951) compressor: LZ77 matches coded with the fixed Huffman tables.
// Enough to keep the documentation pictures and icons small without a compression library.
#pragma once

#include "pixels/ByteOrder.h"

namespace plimbo {

// One final block with fixed Huffman codes; the output inflates back to `raw` exactly.
Bytes DeflateFixed(const Bytes& raw);

} // namespace plimbo
