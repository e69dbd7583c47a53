#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "platform/engine/SlotTable.h"

// Narrow generations run through the wrap rule in a few hundred releases: no handle is ever
// handed out twice, an ended one never matches again, and a spent slot is retired for a new one.
TEST(SlotTable, AHandleIsNeverHandedOutTwiceEvenAfterTheGenerationIsSpent) {
    SlotTable<int, uint8_t> table;
    std::set<std::pair<uint32_t, uint8_t>> issued;
    for (int i = 0; i < 600; ++i) {
        const uint32_t slot = table.Acquire();
        ASSERT_NE(slot, 0u);
        const uint8_t generation = table.generation(slot);
        ASSERT_TRUE(issued.insert({slot, generation}).second) << "slot " << slot << " generation " << +generation;
        EXPECT_TRUE(table.Matches(slot, generation));
        table[slot] = i;
        table.Release(slot);
        EXPECT_FALSE(table.Matches(slot, generation));
    }
    // 254 uses per slot (generations 1 to 254): the fourth slot is in use.
    EXPECT_EQ(table.size(), 4u);
    for (auto [slot, generation] : issued) EXPECT_FALSE(table.Matches(slot, generation));
    EXPECT_FALSE(table.Matches(0, 1));  // slot 0 is the empty handle
}
