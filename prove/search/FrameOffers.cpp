// The offers of a search frame and the pick of the next beam.
#include "prove/search/FrameOffers.h"

#include "sheet/SheetLayout.h"

namespace plimbo {

OfferBoard::OfferBoard(int workers)
    : workers_(std::max(1, workers)),
      boxes_(static_cast<std::size_t>(workers_) * static_cast<std::size_t>(workers_)) {}

void OfferBoard::Post(int worker, const Offer& offer) {
    Box& box = boxes_[static_cast<std::size_t>(worker) * static_cast<std::size_t>(workers_) +
                      static_cast<std::size_t>(ColumnOf(offer.playerX) % workers_)];
    if (box.frame != frame_) {
        box.offers.clear();
        box.frame = frame_;
    }
    box.offers.push_back(offer);
}

void LimitColumns(OfferList& list, int perColumn) {
    std::vector<Offer>& offers = list.offers;
    std::vector<int>& counts = list.columnCounts;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < offers.size(); ++k) {
        const std::size_t column = static_cast<std::size_t>(ColumnOf(offers[k].playerX));
        if (counts.size() <= column) {
            counts.resize(column + 1, 0);
        }
        if (counts[column] < perColumn) {
            ++counts[column];
            offers[kept++] = offers[k];
        }
    }
    offers.resize(kept);
    // Only the columns counted are set back, not the whole table.
    for (const Offer& o : offers) {
        counts[static_cast<std::size_t>(ColumnOf(o.playerX))] = 0;
    }
}

void SelectBest(const std::vector<OfferList>& lists, int width, bool& cut,
                std::vector<Offer>& kept) {
    kept.clear();
    std::size_t firsts = 0;
    for (const OfferList& list : lists) {
        firsts += list.firsts;
    }
    // The lists are few (one a worker): the next best is the best of their heads, whose ranks
    // are kept side by side (an empty list's as the last rank of all).
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::vector<std::size_t> heads(lists.size(), 0);
    std::vector<std::uint64_t> headRanks(lists.size(), kNone);
    for (std::size_t l = 0; l < lists.size(); ++l) {
        if (!lists[l].offers.empty()) {
            headRanks[l] = lists[l].offers.front().rank;
        }
    }
    while (static_cast<int>(kept.size()) < width) {
        const std::size_t from = static_cast<std::size_t>(
            std::min_element(headRanks.begin(), headRanks.end()) - headRanks.begin());
        if (headRanks[from] == kNone) {
            break;
        }
        const std::vector<Offer>& offers = lists[from].offers;
        kept.push_back(offers[heads[from]]);
        ++heads[from];
        headRanks[from] = heads[from] < offers.size() ? offers[heads[from]].rank : kNone;
    }
    if (kept.size() < firsts) {
        cut = true;
    }
}

} // namespace plimbo
