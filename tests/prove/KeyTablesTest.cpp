// The search's key tables: every key told apart through growth (0 included), and a frame's map
// keeping the first index of a key and forgetting it at the next frame.
#include "prove/search/KeyTables.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace plimbo::test {
namespace {

// Plain, evenly spaced keys: nothing like the hashes the search feeds in.
std::uint64_t CrowdedKey(std::uint64_t n) { return n << 8; }

TEST(KeyTablesTest, KeySetKeepsEveryKeyThroughGrowth) {
    KeySet set;
    EXPECT_FALSE(set.Contains(0));
    EXPECT_TRUE(set.Insert(0));
    EXPECT_FALSE(set.Insert(0));
    constexpr std::uint64_t kKeys = 20000; // several doublings past the first table
    for (std::uint64_t n = 1; n <= kKeys; ++n) {
        ASSERT_TRUE(set.Insert(CrowdedKey(n))) << n;
    }
    for (std::uint64_t n = 1; n <= kKeys; ++n) {
        ASSERT_TRUE(set.Contains(CrowdedKey(n))) << n;
        ASSERT_FALSE(set.Insert(CrowdedKey(n))) << n;
        ASSERT_FALSE(set.Contains(CrowdedKey(n) + 1)) << n;
    }
    EXPECT_TRUE(set.Contains(0));
    EXPECT_EQ(set.Size(), kKeys + 1);
}

TEST(KeyTablesTest, KeySetTakesKeysFromManyThreadsAtOnce) {
    KeySet set;
    ASSERT_TRUE(set.Insert(CrowdedKey(1)));
    constexpr std::uint64_t kThreads = 8;
    constexpr std::uint64_t kEach = 5000;
    set.Reserve(kThreads * kEach);
    std::vector<std::thread> threads;
    for (std::uint64_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&set, t] {
            for (std::uint64_t n = 0; n < kEach; ++n) {
                // Keys 2.. are split among the threads; key 1 is offered again by all.
                set.InsertConcurrently(CrowdedKey(2 + t * kEach + n));
                set.InsertConcurrently(CrowdedKey(1));
                EXPECT_TRUE(set.Contains(CrowdedKey(1)));
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(set.Size(), kThreads * kEach + 1);
    for (std::uint64_t n = 1; n < 2 + kThreads * kEach; ++n) {
        ASSERT_TRUE(set.Contains(CrowdedKey(n))) << n;
    }
    EXPECT_FALSE(set.Contains(CrowdedKey(2 + kThreads * kEach)));
    EXPECT_FALSE(set.Insert(CrowdedKey(7))); // the single-thread calls see them too
}

TEST(KeyTablesTest, FrameKeyMapKeepsTheFirstIndexForOneFrame) {
    FrameKeyMap map;
    constexpr std::size_t kChildren = 3000; // more than the first table holds half full
    map.Reset(kChildren);
    for (std::size_t i = 0; i < kChildren; ++i) {
        // Every key twice: the second time the first index comes back.
        const std::uint64_t key = CrowdedKey(i / 2);
        EXPECT_EQ(map.FirstOr(key, i), i - i % 2) << i;
    }
    EXPECT_EQ(map.FirstOr(0, 7), 0U); // key 0 is an ordinary key here, first seen at index 0
    EXPECT_TRUE(map.Has(CrowdedKey(kChildren / 2 - 1)));
    EXPECT_FALSE(map.Has(CrowdedKey(kChildren / 2)));
    map.Reset(kChildren);
    EXPECT_FALSE(map.Has(CrowdedKey(5)));
    EXPECT_EQ(map.FirstOr(CrowdedKey(5), 42), 42U);
    EXPECT_EQ(map.FirstOr(CrowdedKey(5), 43), 42U);
}

} // namespace
} // namespace plimbo::test
