/*
 * Checks a pool that stores values in numbered slots and names them by handle. A slot is used
 * again after its entry goes, so a handle must carry more than the index for the pool to tell an
 * old one from the new owner's. Entries leave either at once through Remove, or through Retire and
 * then Release, which keeps the value readable by slot index in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/HandlePool.h"

using namespace platform;

TEST(HandlePoolTest, StaleHandlesAreRefusedAfterTheirSlotIsReused) {
    HandlePool<std::string> pool;
    EXPECT_EQ(pool.Find(PoolHandle{}), nullptr);  // a default handle never names anything

    const PoolHandle first = pool.Add("first");
    const PoolHandle second = pool.Add("second");
    EXPECT_TRUE(pool.Remove(first));
    EXPECT_FALSE(pool.Remove(first));
    const PoolHandle newcomer = pool.Add("newcomer");

    // The index is the same for both handles, yet the old one must find nothing.
    EXPECT_EQ(newcomer.index, first.index);
    EXPECT_EQ(pool.Find(first), nullptr);
    EXPECT_FALSE(pool.Remove(first));  // must not take the newcomer with it
    ASSERT_NE(pool.Find(newcomer), nullptr);
    EXPECT_EQ(*pool.Find(newcomer), "newcomer");
    EXPECT_EQ(*pool.Find(second), "second");
    EXPECT_EQ(pool.Count(), 2u);
}

TEST(HandlePoolTest, ReusesTheLowestFreeSlotAndKeepsEntriesInPlace) {
    HandlePool<int> pool;
    std::vector<PoolHandle> handles;
    for (int i = 0; i < 1000; ++i)
        handles.push_back(pool.Add(i));
    // This pointer is held across 2000 more additions and would dangle if growth moved the
    // entries.
    const int* early = pool.Find(handles[3]);
    for (int i = 1000; i < 3000; ++i)
        pool.Add(i);
    EXPECT_EQ(pool.Find(handles[3]), early);  // growth moves nothing

    // The slots are freed in the order 700, 5, 300, so handing out 5 and then 300 shows that the
    // lowest index wins, not the first or last freed.
    pool.Remove(handles[700]);
    pool.Remove(handles[5]);
    pool.Remove(handles[300]);
    EXPECT_EQ(pool.Add(-1).index, handles[5].index);
    EXPECT_EQ(pool.Add(-1).index, handles[300].index);

    std::vector<int> seen;
    pool.ForEach([&](PoolHandle, int value) { seen.push_back(value); });
    // 3000 added, 3 removed and 2 added again leaves 2999.
    EXPECT_EQ(seen.size(), 2999u);
    EXPECT_EQ(seen[5], -1);
    // Slot 700 is still empty and is skipped, so position 700 holds the value of slot 701.
    EXPECT_EQ(seen[700], 701);
}

// Removal in two steps: a retired entry is gone for every handle at once yet stays readable by its slot,
// and the slot is reused only once released.
TEST(HandlePoolTest, RetiredEntryStaysReadableUntilReleased) {
    HandlePool<std::string> pool;
    const PoolHandle kept = pool.Add("kept");
    const PoolHandle retired = pool.Add("retired");
    EXPECT_FALSE(pool.Release(retired.index));  // a live entry is not released
    EXPECT_EQ(pool.Retired(retired.index), nullptr);

    EXPECT_TRUE(pool.Retire(retired));
    EXPECT_FALSE(pool.Retire(retired));
    EXPECT_FALSE(pool.IsAlive(retired));
    EXPECT_EQ(pool.Find(retired), nullptr);
    EXPECT_FALSE(pool.Remove(retired));
    ASSERT_NE(pool.Retired(retired.index), nullptr);
    EXPECT_EQ(*pool.Retired(retired.index), "retired");
    EXPECT_EQ(pool.Count(), 1u);
    std::vector<std::string> seen;
    pool.ForEach([&](PoolHandle, const std::string& value) { seen.push_back(value); });
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
    // A retired slot is not free yet, so the new entry has to land elsewhere.
    EXPECT_NE(pool.Add("while retired").index, retired.index);

    EXPECT_TRUE(pool.Release(retired.index));
    EXPECT_FALSE(pool.Release(retired.index));
    EXPECT_EQ(pool.Retired(retired.index), nullptr);
    const PoolHandle newcomer = pool.Add("newcomer");
    EXPECT_EQ(newcomer.index, retired.index);
    EXPECT_EQ(pool.Find(retired), nullptr);
    EXPECT_EQ(*pool.Find(newcomer), "newcomer");
    EXPECT_EQ(*pool.Find(kept), "kept");
}
