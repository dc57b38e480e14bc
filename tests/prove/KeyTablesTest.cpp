// The search's key tables: every key told apart through growth (0 included), a set cleared and
// one cut into parts, and a frame's map keeping the first index of a key and forgetting it at
// the next frame.
#include "prove/search/KeyTables.h"

#include <gtest/gtest.h>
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

TEST(KeyTablesTest, KeySetTakesManyKeysAtOnceAsOneByOne) {
    KeySet set;
    std::vector<std::uint64_t> keys{0, CrowdedKey(3)};
    set.InsertAll(keys); // into an empty table, 0 and a repeat among them
    keys.clear();
    for (std::uint64_t n = 1; n <= 3000; ++n) { // past the first table's half
        keys.push_back(CrowdedKey(n));
    }
    set.InsertAll(keys);
    EXPECT_EQ(set.Size(), 3001U);
    for (std::uint64_t n = 0; n <= 3000; ++n) {
        ASSERT_TRUE(set.Contains(CrowdedKey(n))) << n;
    }
    EXPECT_FALSE(set.Contains(CrowdedKey(3001)));
}

TEST(KeyTablesTest, KeySetIsEmptyAfterClearAndFillsAgain) {
    KeySet set;
    for (std::uint64_t n = 0; n <= 3000; ++n) {
        set.Insert(CrowdedKey(n));
    }
    set.Clear();
    EXPECT_EQ(set.Size(), 0U);
    EXPECT_FALSE(set.Contains(0));
    EXPECT_FALSE(set.Contains(CrowdedKey(17)));
    EXPECT_TRUE(set.Insert(CrowdedKey(17)));
    EXPECT_TRUE(set.Contains(CrowdedKey(17)));
}

TEST(KeyTablesTest, KeyShardsTakeEachPartFromItsOwnInsert) {
    constexpr int kParts = 5;
    KeyShards shards(kParts);
    std::vector<std::uint64_t> keys;
    for (std::uint64_t n = 1; n <= 4000; ++n) {
        keys.push_back(n * 0x9E3779B97F4A7C15ULL); // hashes, as the search's keys are
    }
    // Only the parts inserted so far hold their keys, and no part holds another's.
    for (int part = 0; part < kParts; ++part) {
        shards.InsertPart(part, keys, keys.size());
        for (const std::uint64_t key : keys) {
            ASSERT_EQ(shards.Contains(key), KeyPart(key, kParts) <= part) << key;
        }
    }
    EXPECT_EQ(shards.Size(), keys.size());
    std::vector<int> perPart(kParts, 0);
    for (const std::uint64_t key : keys) {
        ++perPart[static_cast<std::size_t>(KeyPart(key, kParts))];
    }
    for (const int n : perPart) {
        EXPECT_GT(n, 600) << "keys spread over the parts";
    }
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
    map.Reset(kChildren);
    EXPECT_EQ(map.FirstOr(CrowdedKey(5), 42), 42U);
    EXPECT_EQ(map.FirstOr(CrowdedKey(5), 43), 42U);
}

} // namespace
} // namespace plimbo::test
