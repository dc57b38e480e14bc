// LZ77 with hash chains over a 32 KiB window, fixed-Huffman coded.
#include "pixels/Deflate.h"

#include <array>
#include <vector>

namespace plimbo {

namespace {

// The length and distance codes: the least value of each and its count of extra bits.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The lengths and distances a match can have are what the length and distance codes can say.
constexpr int kMinMatch = kLengthBase.front();
constexpr int kMaxMatch = kLengthBase.back();
constexpr int kWindow = kDistBase.back() + (1 << kDistExtra.back()) - 1; // 32768
constexpr int kEndOfBlock = 256;
// The encoder's own choices: the size of its hash table and how far it follows a chain.
constexpr int kHashBits = 15;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kMaxChain = 128;

class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // Plain values go least significant bit first.
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            Bit((value >> i) & 1u);
        }
    }
    // Huffman codes go most significant bit first.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            Bit((code >> i) & 1u);
        }
    }
    void Flush() {
        if (used_ > 0) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }

private:
    void Bit(std::uint32_t bit) {
        current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) {
            Flush();
        }
    }
    Bytes& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of RFC 1951 section 3.2.6.
void PutLiteralOrLength(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.Code(0x30 + static_cast<std::uint32_t>(symbol), 8);
    } else if (symbol < 256) {
        w.Code(0x190 + static_cast<std::uint32_t>(symbol - 144), 9);
    } else if (symbol < 280) {
        w.Code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        w.Code(0xC0 + static_cast<std::uint32_t>(symbol - 280), 8);
    }
}

void PutMatch(BitWriter& w, int length, int distance) {
    int li = 0;
    while (li + 1 < static_cast<int>(kLengthBase.size()) && kLengthBase[li + 1] <= length) {
        ++li;
    }
    PutLiteralOrLength(w, 257 + li);
    w.Bits(static_cast<std::uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 0;
    while (di + 1 < static_cast<int>(kDistBase.size()) && kDistBase[di + 1] <= distance) {
        ++di;
    }
    w.Code(static_cast<std::uint32_t>(di), 5);
    w.Bits(static_cast<std::uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

std::uint32_t Hash(const Bytes& raw, std::size_t at) {
    const std::uint32_t v = (static_cast<std::uint32_t>(raw[at]) << 16) |
                            (static_cast<std::uint32_t>(raw[at + 1]) << 8) | raw[at + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
}
} // namespace

Bytes DeflateFixed(const Bytes& raw) {
    Bytes out;
    BitWriter w(out);
    w.Bits(1, 1); // final block
    w.Bits(1, 2); // fixed Huffman codes

    std::vector<int> head(kHashSize, -1);
    std::vector<int> prev(raw.size(), -1);
    auto insert = [&](std::size_t at) {
        if (at + kMinMatch <= raw.size()) {
            const std::uint32_t h = Hash(raw, at);
            prev[at] = head[h];
            head[h] = static_cast<int>(at);
        }
    };

    std::size_t at = 0;
    while (at < raw.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (at + kMinMatch <= raw.size()) {
            int candidate = head[Hash(raw, at)];
            const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, raw.size() - at));
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const int distance = static_cast<int>(at) - candidate;
                if (distance > kWindow) {
                    break;
                }
                int length = 0;
                while (length < limit && raw[static_cast<std::size_t>(candidate + length)] ==
                                             raw[at + static_cast<std::size_t>(length)]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) {
                        break;
                    }
                }
                candidate = prev[static_cast<std::size_t>(candidate)];
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(w, bestLength, bestDistance);
            for (int i = 0; i < bestLength; ++i) {
                insert(at + static_cast<std::size_t>(i));
            }
            at += static_cast<std::size_t>(bestLength);
        } else {
            PutLiteralOrLength(w, raw[at]);
            insert(at);
            ++at;
        }
    }
    PutLiteralOrLength(w, kEndOfBlock);
    w.Flush();
    return out;
}

} // namespace plimbo
