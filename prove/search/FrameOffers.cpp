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
    // The lists are few (one a worker): the next best is the best of their heads.
    std::vector<std::size_t> heads(lists.size(), 0);
    while (static_cast<int>(kept.size()) < width) {
        const Offer* best = nullptr;
        std::size_t from = 0;
        for (std::size_t l = 0; l < lists.size(); ++l) {
            const std::vector<Offer>& offers = lists[l].offers;
            if (heads[l] < offers.size() && (best == nullptr || offers[heads[l]].rank < best->rank)) {
                best = &offers[heads[l]];
                from = l;
            }
        }
        if (best == nullptr) {
            break;
        }
        ++heads[from];
        kept.push_back(*best);
    }
    if (kept.size() < firsts) {
        cut = true;
    }
}

} // namespace plimbo
