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
    // Empties the set and keeps its room, for a set refilled with about as many keys.
    void Clear();
    // Makes room for `keys` keys in all, so that the set does not grow before it holds them.
    void Reserve(std::size_t keys);

private:
    void Grow();
    void Rehash(int bits); // into a table of 1 << bits slots

    std::vector<std::uint64_t> slots_; // 0 marks a free slot; the key 0 is hasZero_
    std::size_t size_ = 0;             // keys in slots_
    int bits_ = 0;                     // slots_.size() is 1 << bits_
    bool hasZero_ = false;
};

// Which of `parts` parts (1 or more) a key falls in: the same for a key wherever it is asked.
// From the key's low bits, which the tables' slots do not use, so a part's keys spread over
// its whole table.
inline int KeyPart(std::uint64_t key, int parts) {
    return static_cast<int>(((key & 0xFFFFFFFFULL) * static_cast<std::uint64_t>(parts)) >> 32);
}

// A KeySet cut by KeyPart into parts of their own, so that several threads can insert at once,
// each into its own part. Contains may be called from many threads while nobody inserts;
// InsertPart from one thread per part at a time.
class KeyShards {
public:
    explicit KeyShards(int parts);
    int Parts() const { return static_cast<int>(shards_.size()); }
    bool Contains(std::uint64_t key) const {
        return shards_[static_cast<std::size_t>(KeyPart(key, Parts()))].keys.Contains(key);
    }
    // Inserts those of `keys` that fall in `part`. `total` is how many keys all parts hold
    // once every part took its share of `keys`: a part makes room for a little more than its
    // share of them first, so that the parts, whose shares are about equal, grow in the same
    // round. A part that grows alone stops the thread inserting into it while it copies its
    // keys, and the others wait for that thread.
    void InsertPart(int part, const std::vector<std::uint64_t>& keys, std::size_t total);
    std::size_t Size() const;

private:
    // Each part on lines of its own: the threads inserting into neighbours do not meet.
    struct alignas(64) Shard {
        KeySet keys;
        std::vector<std::uint64_t> taking; // the keys of one InsertPart that fall in it
    };
    std::vector<Shard> shards_;
};

// One search frame's keys, each with the index of the first child that had it. Reset empties
// it for the next frame without touching every slot.
class FrameKeyMap {
public:
    // Empties the map and makes room for at least `most` keys.
    void Reset(std::size_t most);
    // The index stored for `key`; stores `index` (below 2^32) for it when the key is new this
    // frame.
    std::size_t FirstOr(std::uint64_t key, std::size_t index);

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t index = 0; // a frame has far fewer children; 16 bytes a slot
        std::uint32_t frame = 0; // the slot is in use when this is frame_
    };
    std::vector<Slot> slots_;
    int bits_ = 0;
    std::uint32_t frame_ = 0;
};

} // namespace plimbo
