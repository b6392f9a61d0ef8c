/*
 * Steps a bare run once and expects frame count 1.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestRun.h"

TEST(Smoke, StepsAFrame) {
    simmer::testing::TestRun run;
    run.Step();
    EXPECT_EQ(run.engine().FrameCount(), 1);
}
