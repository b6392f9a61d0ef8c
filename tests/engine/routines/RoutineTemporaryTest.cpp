#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

class Host : public Component {
public:
    int done = 0;
};

// The way routines wait on a condition that owns memory (see WaitUntil):
// the sanitizer build catches a double destruction if it ever comes back.
Routine WaitWithString(Host* h) {
    const std::string target = "a string long enough to live on the heap";
    auto ready = [h, target] { return h->done > 0 && !target.empty(); };
    co_await WaitUntil(ready);
    h->done = 2;
}

TEST(RoutineWaits, AConditionThatOwnsMemoryIsWaitedOnAndDestroyedOnce) {
    testing::TestRun run;
    auto* host = run.NewScene().CreateObject("Host")->AddComponent<Host>();
    host->StartRoutine(WaitWithString(host));
    run.Step(2);
    EXPECT_EQ(host->done, 0);
    host->done = 1;
    run.Step(2);
    EXPECT_EQ(host->done, 2);
}

}  // namespace
}  // namespace simmer
