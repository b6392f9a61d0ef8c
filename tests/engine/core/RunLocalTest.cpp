/*
 * Checks that a RunLocal's value belongs to one TestRun: it is made on first access, keeps its
 * state for that run and is destroyed with it. One test dirties three such values in three
 * successive runs and expects clean ones each time; the other compares Registry's counters before,
 * during and after a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RunLocal.h"
#include "engine/events/Notification.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// Counts its own lifetimes across runs; the counters are plain statics on purpose.
struct Registry {
    static inline int made = 0;
    static inline int destroyed = 0;
    Registry() { ++made; }
    ~Registry() { ++destroyed; }
    std::vector<std::string> names;
};

RunLocal<int> ordersServed;
RunLocal<Registry> registry;
RunLocal<Notification<int>> tipReceived;

TEST(RunLocal, EveryRunStartsWithFreshClassWideState) {
    for (int runIndex = 0; runIndex < 3; ++runIndex) {
        SCOPED_TRACE(runIndex);
        testing::TestRun run;
        EXPECT_EQ(*ordersServed, 0);
        EXPECT_TRUE(registry->names.empty());
        EXPECT_FALSE(tipReceived->HasSubscribers());

        *ordersServed += 5;
        registry->names.push_back("Omelette");
        tipReceived->Subscribe([](int) {});
        EXPECT_EQ(*ordersServed, 5);
        EXPECT_EQ(registry.Get().names.size(), 1u);
    }
}

TEST(RunLocal, ValueIsMadeOnFirstUseAndDestroyedWhenTheRunEnds) {
    // The statics carry over from the runs of the test above, so the checks compare against these
    // starting values instead of zero.
    const int made = Registry::made;
    const int destroyed = Registry::destroyed;
    {
        testing::TestRun run;
        run.Step();
        EXPECT_EQ(Registry::made, made);  // nobody asked yet
        registry->names.push_back("Soup");
        registry->names.push_back("Stew");
        EXPECT_EQ(Registry::made, made + 1);
        EXPECT_EQ(Registry::destroyed, destroyed);
    }
    EXPECT_EQ(Registry::destroyed, destroyed + 1);
}

}  // namespace
}  // namespace simmer
