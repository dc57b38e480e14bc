// The beam search's key tables: linear probing at most half full.
#include "prove/search/KeyTables.h"

#include <atomic>

namespace plimbo {
namespace {

constexpr int kFirstBits = 10;

// Keys are hashes already, but their low bits are not trusted to spread: the slot comes from
// the top bits of one more multiply.
std::size_t SlotOf(std::uint64_t key, int bits) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>((key * kOdd) >> (64 - bits));
}

} // namespace

// A slot read or written while other threads may write others (or the same).
std::atomic_ref<std::uint64_t> Shared(std::uint64_t& slot) {
    return std::atomic_ref<std::uint64_t>(slot);
}

bool KeySet::Contains(std::uint64_t key) const {
    if (key == 0) {
        return hasZero_;
    }
    if (slots_.empty()) {
        return false;
    }
    const std::size_t mask = slots_.size() - 1;
    // atomic_ref takes no const object; the slot is only read.
    auto& slots = const_cast<std::vector<std::uint64_t>&>(slots_);
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        const std::uint64_t held = Shared(slots[s]).load(std::memory_order_relaxed);
        if (held == key) {
            return true;
        }
        if (held == 0) {
            return false;
        }
    }
}

void KeySet::Reserve(std::size_t more) {
    while (2 * (size_.load() + more) > slots_.size()) {
        Grow();
    }
}

void KeySet::InsertConcurrently(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        std::uint64_t held = 0;
        if (Shared(slots_[s]).compare_exchange_strong(held, key, std::memory_order_relaxed)) {
            size_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        if (held == key) {
            return;
        }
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

void KeySet::Grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    bits_ = old.empty() ? kFirstBits : bits_ + 1;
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

bool FrameKeyMap::Has(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.frame != frame_) {
            return false;
        }
        if (slot.key == key) {
            return true;
        }
    }
}

std::size_t FrameKeyMap::FirstOr(std::uint64_t key, std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, bits_);; s = (s + 1) & mask) {
        Slot& slot = slots_[s];
        if (slot.frame != frame_) {
            slot = Slot{key, index, frame_};
            return index;
        }
        if (slot.key == key) {
            return slot.index;
        }
    }
}

} // namespace plimbo
