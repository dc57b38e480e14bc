// Open-addressed tables of 64-bit state keys for the beam search. They allocate only when they
// grow, never per key, so the step between two search frames (the caller alone, the workers
// waiting for the next frame) stays short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plimbo {

// The keys of every state a search kept. Contains may be called from many threads at once
// while nobody inserts; Insert and InsertAll from one thread only.
class KeySet {
public:
    bool Contains(std::uint64_t key) const;
    // True when `key` was not in the set yet.
    bool Insert(std::uint64_t key);
    // Inserts every key of `keys`: as Insert one by one, but the table's lines for all of
    // them are asked for first, so that the waits for memory overlap.
    void InsertAll(const std::vector<std::uint64_t>& keys);
    std::size_t Size() const { return size_ + (hasZero_ ? 1 : 0); }

private:
    void Grow();

    std::vector<std::uint64_t> slots_; // 0 marks a free slot; the key 0 is hasZero_
    std::size_t size_ = 0;             // keys in slots_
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
