// Open-addressed tables of 64-bit state keys for the beam search. They allocate only when they
// grow, never per key, so the step between two search frames (the caller alone, the workers
// waiting for the next frame) stays short.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plimbo {

// The keys of every state a search kept. Insert and Reserve are called from one thread while
// no other uses the set. Between them, any threads at once may call Contains and
// InsertConcurrently: a key being inserted meanwhile may or may not be seen by Contains yet,
// so a caller that must know holds those keys elsewhere too (the search: in its beam's map).
class KeySet {
public:
    bool Contains(std::uint64_t key) const;
    // True when `key` was not in the set yet.
    bool Insert(std::uint64_t key);
    // Makes room for `more` keys: InsertConcurrently may then be called that often without
    // the table growing.
    void Reserve(std::size_t more);
    // Inserts a key other than 0, after Reserve made room for it.
    void InsertConcurrently(std::uint64_t key);
    std::size_t Size() const { return size_.load() + (hasZero_ ? 1 : 0); }

private:
    void Grow();

    std::vector<std::uint64_t> slots_; // 0 marks a free slot; the key 0 is hasZero_
    std::atomic<std::size_t> size_{0}; // keys in slots_
    int bits_ = 0;                     // slots_.size() is 1 << bits_
    bool hasZero_ = false;
};

// One search frame's keys, each with the index of the first child that had it. Reset empties
// it for the next frame without touching every slot.
class FrameKeyMap {
public:
    // Empties the map and makes room for at least `most` keys.
    void Reset(std::size_t most);
    // The index stored for `key`; stores `index` for it when the key is new this frame.
    std::size_t FirstOr(std::uint64_t key, std::size_t index);
    // Whether `key` was stored this frame. Any threads at once, while nobody stores.
    bool Has(std::uint64_t key) const;

private:
    struct Slot {
        std::uint64_t key = 0;
        std::size_t index = 0;
        std::uint32_t frame = 0; // the slot is in use when this is frame_
    };
    std::vector<Slot> slots_;
    int bits_ = 0;
    std::uint32_t frame_ = 0;
};

} // namespace plimbo
