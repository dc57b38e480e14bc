// The beam search's key tables: linear probing at most half full.
#include "prove/search/KeyTables.h"

#include <algorithm>

namespace plimbo {
namespace {

constexpr int kFirstBits = 10;
constexpr std::size_t kShareMargin = 8; // KeyShards make room for 1/8 over a part's share

// Keys are hashes already, but their low bits are not trusted to spread: the slot comes from
// the top bits of one more multiply.
std::size_t SlotOf(std::uint64_t key, int bits) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>((key * kOdd) >> (64 - bits));
}

} // namespace

bool KeySet::Contains(std::uint64_t key) const {
    if (key == 0) {
        return hasZero_;
    }
    if (slots_.empty()) {
        return false;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        if (slots_[s] == key) {
            return true;
        }
        if (slots_[s] == 0) {
            return false;
        }
    }
}

void KeySet::InsertAll(const std::vector<std::uint64_t>& keys) {
    while (2 * (size_ + keys.size()) > slots_.size()) {
        Grow();
    }
    for (const std::uint64_t key : keys) {
        __builtin_prefetch(&slots_[SlotOf(key, bits_)], 1);
    }
    for (const std::uint64_t key : keys) {
        (void)Insert(key);
    }
}

bool KeySet::Insert(std::uint64_t key) {
    if (key == 0) {
        const bool fresh = !hasZero_;
        hasZero_ = true;
        return fresh;
    }
    if (2 * (size_ + 1) > slots_.size()) {
        Grow();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        if (slots_[s] == key) {
            return false;
        }
        if (slots_[s] == 0) {
            slots_[s] = key;
            ++size_;
            return true;
        }
    }
}

void KeySet::Grow() { Rehash(slots_.empty() ? kFirstBits : bits_ + 1); }

void KeySet::Rehash(int bits) {
    std::vector<std::uint64_t> old = std::move(slots_);
    bits_ = bits;
    slots_.assign(std::size_t{1} << bits_, 0);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t key : old) {
        if (key == 0) {
            continue;
        }
        std::size_t s = SlotOf(key, bits_);
        while (slots_[s] != 0) {
            s = (s + 1) & mask;
        }
        slots_[s] = key;
    }
}

void KeySet::Clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    size_ = 0;
    hasZero_ = false;
}

KeyShards::KeyShards(int parts) : shards_(static_cast<std::size_t>(parts < 1 ? 1 : parts)) {}

void KeySet::Reserve(std::size_t keys) {
    int bits = slots_.empty() ? kFirstBits : bits_;
    while (2 * keys > (std::size_t{1} << bits)) {
        ++bits;
    }
    if (slots_.empty() || bits > bits_) {
        Rehash(bits);
    }
}

void KeyShards::InsertPart(int part, const std::vector<std::uint64_t>& keys, std::size_t total) {
    Shard& shard = shards_[static_cast<std::size_t>(part)];
    if (Parts() > 1) {
        // An eighth over the share: far more than the parts' shares differ by.
        const std::size_t share = total / shards_.size();
        shard.keys.Reserve(share + share / kShareMargin);
    }
    shard.taking.clear();
    for (const std::uint64_t key : keys) {
        if (KeyPart(key, Parts()) == part) {
            shard.taking.push_back(key);
        }
    }
    shard.keys.InsertAll(shard.taking);
}

std::size_t KeyShards::Size() const {
    std::size_t size = 0;
    for (const Shard& shard : shards_) {
        size += shard.keys.Size();
    }
    return size;
}

void FrameKeyMap::Reset(std::size_t most) {
    if (slots_.empty() || 2 * most > slots_.size()) {
        bits_ = kFirstBits;
        while ((std::size_t{1} << bits_) < 2 * most) {
            ++bits_;
        }
        slots_.assign(std::size_t{1} << bits_, Slot{});
        frame_ = 0;
    }
    if (++frame_ == 0) {
        // After four billion frames the marks come round again: start them afresh.
        slots_.assign(slots_.size(), Slot{});
        frame_ = 1;
    }
}

std::size_t FrameKeyMap::FirstOr(std::uint64_t key, std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        Slot& slot = slots_[s];
        if (slot.frame != frame_) {
            slot = Slot{key, static_cast<std::uint32_t>(index), frame_};
            return index;
        }
        if (slot.key == key) {
            return slot.index;
        }
    }
}

} // namespace plimbo
