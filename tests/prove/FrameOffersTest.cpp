// The step between search frames: offers posted by several workers in any order come out of
// their parts as one sorted list from the top would give them, each state once, and the pick
// keeps the best with a column's limit.
#include "prove/search/FrameOffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace plimbo::test {
namespace {

// An offer in `column` whose state is `state` (equal states, equal keys and scores).
Offer OfferOf(std::uint32_t child, int state, int column, int worker) {
    Offer o;
    o.key = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(state + 1);
    o.child = child;
    o.rank = RankOf(state % 7 * 10, child); // few scores: many ties, told apart by child
    o.worker = worker;
    o.playerX = column * kGameCellPx + state % kGameCellPx;
    o.playerY = state;
    return o;
}

// The pick done the plain way: every first in one list by rank, taken from the top.
std::vector<std::uint32_t> PlainPick(const std::vector<Offer>& offers, int width, int perColumn,
                                     bool& cut) {
    std::map<std::uint64_t, Offer> firsts;
    for (const Offer& o : offers) {
        auto [at, added] = firsts.emplace(o.key, o);
        if (!added && o.child < at->second.child) {
            at->second = o;
        }
    }
    std::vector<Offer> sorted;
    for (const auto& [key, o] : firsts) {
        sorted.push_back(o);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Offer& a, const Offer& b) { return a.rank < b.rank; });
    std::map<int, int> perCol;
    std::vector<std::uint32_t> kept;
    for (const Offer& o : sorted) {
        if (static_cast<int>(kept.size()) >= width) {
            cut = true;
            break;
        }
        if (perCol[ColumnOf(o.playerX)]++ >= perColumn) {
            cut = true;
            continue;
        }
        kept.push_back(o.child);
    }
    return kept;
}

TEST(FrameOffersTest, PartsAndPickGiveWhatOneSortedListGives) {
    std::mt19937 random(7);
    struct Case {
        int workers, offers, states, columns, width, perColumn;
    };
    for (const Case c : {Case{1, 50, 30, 4, 10, 3}, Case{3, 400, 150, 12, 40, 5},
                         Case{15, 900, 500, 30, 160, 8}, Case{4, 60, 60, 3, 200, 100},
                         Case{6, 0, 1, 1, 10, 2}}) {
        // Children of one state each: a state's repeats come from children posted by any
        // worker, in any order.
        std::vector<Offer> all;
        for (int k = 0; k < c.offers; ++k) {
            const int state = static_cast<int>(random() % static_cast<unsigned>(c.states));
            all.push_back(OfferOf(static_cast<std::uint32_t>(k), state,
                                  state % c.columns, static_cast<int>(random() % c.workers)));
        }
        std::vector<Offer> posted = all;
        std::shuffle(posted.begin(), posted.end(), random);
        OfferBoard board(c.workers);
        board.NewFrame();
        for (const Offer& o : posted) {
            board.Post(o.worker, o);
        }
        std::vector<OfferList> lists(static_cast<std::size_t>(board.Parts()));
        std::set<std::pair<std::uint32_t, std::uint32_t>> repeats;
        for (int p = 0; p < board.Parts(); ++p) {
            board.TakePart(p, lists[static_cast<std::size_t>(p)],
                           [&](const Offer& first, const Offer& other) {
                               EXPECT_EQ(first.key, other.key);
                               EXPECT_LT(first.child, other.child);
                               repeats.emplace(first.child, other.child);
                           });
            LimitColumns(lists[static_cast<std::size_t>(p)], c.perColumn);
        }
        bool cut = false;
        std::vector<Offer> kept;
        SelectBest(lists, c.width, cut, kept);
        bool plainCut = false;
        const std::vector<std::uint32_t> plain = PlainPick(all, c.width, c.perColumn, plainCut);
        std::vector<std::uint32_t> children;
        for (const Offer& o : kept) {
            children.push_back(o.child);
        }
        EXPECT_EQ(children, plain) << c.workers << " workers";
        EXPECT_EQ(cut, plainCut) << c.workers << " workers";
        std::set<std::uint64_t> keys;
        for (const Offer& o : all) {
            keys.insert(o.key);
        }
        EXPECT_EQ(repeats.size(), all.size() - keys.size()) << "every repeat is told once";
    }
}

TEST(FrameOffersTest, ANewFrameForgetsTheLastFramesOffers) {
    OfferBoard board(2);
    board.NewFrame();
    board.Post(1, OfferOf(4, 1, 0, 1));
    board.NewFrame();
    board.Post(0, OfferOf(9, 2, 0, 0));
    std::vector<OfferList> lists(2);
    for (int p = 0; p < 2; ++p) {
        board.TakePart(p, lists[static_cast<std::size_t>(p)], [](const Offer&, const Offer&) {
            ADD_FAILURE() << "no repeat was posted this frame";
        });
    }
    EXPECT_EQ(lists[0].firsts + lists[1].firsts, 1U);
    bool cut = false;
    std::vector<Offer> kept;
    SelectBest(lists, 5, cut, kept);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].child, 9U);
    EXPECT_FALSE(cut);
}

} // namespace
} // namespace plimbo::test
