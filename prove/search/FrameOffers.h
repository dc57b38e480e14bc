// What one frame of the beam search offers the next: the fresh children the workers played,
// sorted out on all the workers at once, and the few kept for the next beam. Equal keys are one
// state, and one state has one column, so the offers are parted by the player's column: each
// part is told apart from repeats, sorted and held to the states a column may keep on a thread
// of its own. The step between frames, which one thread does while the others wait, is left
// with picking the best from a handful of short sorted lists.
//
// A frame, as BeamSearch runs it:
//   board.NewFrame();                            caller, no worker running
//   board.Post(worker, offer);                   each worker, for its own fresh children
//   board.TakePart(part, lists[part], repeat);   one thread per part, all parts; then
//   LimitColumns(lists[part], perColumn);        on the same thread
//   SelectBest(lists, width, cut, kept);         caller
#pragma once

#include "prove/search/KeyTables.h"
#include "sheet/SheetLayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plimbo {

// A fresh child: a state still playing that no earlier frame kept.
struct Offer {
    std::uint64_t rank = 0;     // RankOf its score and child: the lower the better
    std::uint64_t key = 0;      // the state's key
    std::uint64_t gridHash = 0; // of its cells
    std::int64_t flips = 0;     // the game's flips after its frame
    std::uint32_t child = 0;    // its place in the frame's fixed order of children
    int worker = 0;             // the worker that played it, which holds its parent's state
    int playerX = 0;
    int playerY = 0;
};

// Where a child comes in the order the beam keeps states: the better score first (scores lie
// within +-2^31), then the earlier child. Any number of workers sorts the same way.
inline std::uint64_t RankOf(std::int64_t score, std::uint32_t child) {
    constexpr std::int64_t kScoreBias = std::int64_t{1} << 31;
    return static_cast<std::uint64_t>(kScoreBias - score) << 32 | child;
}

// The grid column of a state with its player at `playerX`.
inline int ColumnOf(int playerX) { return std::max(0, playerX / kGameCellPx); }

// One part's offers, on lines of its own: each is written by another thread.
struct alignas(64) OfferList {
    // After TakePart: the part's firsts, by rank; after LimitColumns, those a column may keep.
    std::vector<Offer> offers;
    std::size_t firsts = 0;        // how many firsts the part had
    FrameKeyMap keys;              // room for TakePart
    std::vector<int> columnCounts; // room for LimitColumns
};

// The offers of one frame, in a box for each worker and key part (KeyPart, as many parts as
// workers), so that no two threads write one box and a part can be sorted out alone.
class OfferBoard {
public:
    explicit OfferBoard(int workers);
    int Parts() const { return workers_; }

    // The caller's thread, while no worker runs: the last frame's offers are forgotten.
    void NewFrame() { ++frame_; }
    // Worker `worker` only, between NewFrame and the first TakePart.
    void Post(int worker, const Offer& offer);
    // Into `list.offers`: the offers of `part`, only the first child of each key, sorted by
    // rank; their count into `list.firsts`. `repeat(first, other)` is called for every other offer with the key of a first
    // one. One thread per part; no Post meanwhile.
    template <typename Repeat> void TakePart(int part, OfferList& list, Repeat&& repeat) const {
        std::vector<Offer>& out = list.offers;
        out.clear();
        for (int worker = 0; worker < workers_; ++worker) {
            const Box& box = BoxOf(worker, part);
            if (box.frame == frame_) {
                out.insert(out.end(), box.offers.begin(), box.offers.end());
            }
        }
        // A repeat is marked with the last rank and sorted to the end.
        constexpr std::uint64_t kRepeat = ~std::uint64_t{0};
        std::size_t repeats = 0;
        list.keys.Reset(out.size());
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::size_t first = list.keys.FirstOr(out[k].key, k);
            if (first == k) {
                continue;
            }
            // The earlier child is the first, whichever worker posted it first.
            if (out[k].child < out[first].child) {
                std::swap(out[k], out[first]);
            }
            repeat(out[first], out[k]);
            out[k].rank = kRepeat;
            ++repeats;
        }
        std::sort(out.begin(), out.end(),
                  [](const Offer& a, const Offer& b) { return a.rank < b.rank; });
        out.resize(out.size() - repeats);
        list.firsts = out.size();
    }

private:
    // A worker's boxes are its own lines; its parts' boxes lie side by side.
    struct alignas(64) Box {
        std::uint32_t frame = 0; // the offers are this frame's when it is frame_
        std::vector<Offer> offers;
    };
    const Box& BoxOf(int worker, int part) const {
        return boxes_[static_cast<std::size_t>(worker) * static_cast<std::size_t>(workers_) +
                      static_cast<std::size_t>(part)];
    }

    int workers_;
    std::vector<Box> boxes_;
    std::uint32_t frame_ = 0;
};

// Keeps of `list.offers` the first `perColumn` in each column.
void LimitColumns(OfferList& list, int perColumn);

// Into `kept`: the best `width` offers by rank over all `lists`, each after LimitColumns. These
// are the best `width` of all firsts with at most `perColumn` in a column, as one list sorted
// by rank and taken from the top would give. `cut` is set when a first had to be left out
// (and never cleared).
void SelectBest(const std::vector<OfferList>& lists, int width, bool& cut,
                std::vector<Offer>& kept);

} // namespace plimbo
