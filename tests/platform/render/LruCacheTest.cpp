/*
 * Drives a cache bounded by entry count and total cost through puts and gets, checking which
 * entries survive and that dropped values are freed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/LruCache.h"

TEST(LruCache, EvictsTheLeastRecentlyUsedPastEitherBound) {
    LruCache<std::string, int> byCount(2, 1000);
    byCount.Put("a", 1, 1);
    byCount.Put("b", 2, 1);
    // The lookup itself refreshes a, leaving b the oldest when c overflows the count of two.
    ASSERT_NE(byCount.Get("a"), nullptr);  // a is now the most recent
    byCount.Put("c", 3, 1);
    EXPECT_EQ(byCount.Get("b"), nullptr);
    EXPECT_EQ(*byCount.Get("a"), 1);
    EXPECT_EQ(*byCount.Get("c"), 3);
    byCount.Put("c", 30, 1);  // replacing keeps one entry
    EXPECT_EQ(byCount.size(), 2u);
    EXPECT_EQ(*byCount.Get("c"), 30);

    LruCache<std::string, int> byCost(100, 10);
    byCost.Put("x", 1, 6);
    byCost.Put("y", 2, 4);
    EXPECT_EQ(byCost.cost(), 10u);
    // A total equal to the bound stays; 10 + 5 = 15 exceeds it, so dropping x leaves 9.
    byCost.Put("z", 3, 5);
    EXPECT_EQ(byCost.Get("x"), nullptr);
    EXPECT_EQ(byCost.cost(), 9u);
    byCost.Put("huge", 4, 50);  // over the bound on its own: kept, everything else goes
    EXPECT_EQ(byCost.size(), 1u);
    EXPECT_EQ(*byCost.Get("huge"), 4);
}

TEST(LruCache, EvictedValuesAreReleased) {
    auto counter = std::make_shared<int>(0);
    {
        LruCache<int, std::shared_ptr<int>> cache(1, 100);
        cache.Put(1, counter, 1);
        EXPECT_EQ(counter.use_count(), 2);
        cache.Put(2, std::make_shared<int>(0), 1);
        EXPECT_EQ(counter.use_count(), 1);
        // Stored again so the cache's destruction has a reference to release.
        cache.Put(3, counter, 1);
    }
    EXPECT_EQ(counter.use_count(), 1);
}
