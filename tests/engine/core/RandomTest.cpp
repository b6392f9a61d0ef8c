/*
 * Checks that random draws repeat for a given seed, respect the ends of their range and spread
 * evenly. The tests draw through static functions while a TestRun is alive, and the seed in its
 * options decides the sequence. The statistical tests take thousands of draws and compare counts
 * or averages with the ideal, within a margin.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// Fixed seeds make every statistical check below deterministic; the bounds are
// loose enough that any uniform generator passes and a biased one does not.
EngineOptions Seeded(std::uint32_t seed) {
    EngineOptions options = testing::TestRun::DefaultOptions();
    options.seed = seed;
    return options;
}

std::vector<double> Draws() {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        // Integer arguments pick the overload that excludes the upper end, float arguments the one
        // that may return it. Mixing the kinds of draw shows that all of them follow the seed.
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::Value());
        Vec2 p = Random::InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST(Random, SeededRunsRepeatExactly) {
    std::vector<double> first, second, other, reseeded;
    {
        testing::TestRun run(Seeded(7));
        first = Draws();
    }
    {
        testing::TestRun run(Seeded(7));
        second = Draws();
    }
    {
        testing::TestRun run(Seeded(8));
        other = Draws();
        // Reseeding comes after a full set of draws, so a match with the first run shows that
        // earlier draws leave nothing behind.
        Random::InitState(7);
        reseeded = Draws();
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(first, reseeded);
}

TEST(Random, IntegerRangeIsUniformAndExcludesTheUpperEnd) {
    struct Case {
        int min, max;
    };
    // Range(3, 4) can only give 3, and Range(-20, -17) gives -20, -19 or -18.
    for (const Case& c : {Case{0, 10}, Case{-5, 5}, Case{3, 4}, Case{-20, -17}, Case{0, 2}}) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        testing::TestRun run(Seeded(42));
        const int n = 20000;
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[Random::Range(c.min, c.max)];
        const int values = c.max - c.min;
        // With 20000 draws over at most ten values, each should turn up; a value outside the range
        // would add a key and fail here too.
        ASSERT_EQ(static_cast<int>(counts.size()), values);
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        for (auto [value, count] : counts) {
            // The margin is a tenth of the ideal count: ten values give 2000 each, plus or minus
            // 200.
            EXPECT_NEAR(count, n / values, n / values / 10) << value;
        }
    }
}

TEST(Random, IntegerRangeWithEqualEndsIsThatValue) {
    testing::TestRun run;
    for (int v : {0, 7, -3, INT_MAX, INT_MIN}) EXPECT_EQ(Random::Range(v, v), v);
}

TEST(Random, WidestIntegerRangeStaysInside) {
    testing::TestRun run;
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so plain int subtraction of
        // the ends would overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysWithinBothEndsAndReachesNearThem) {
    struct Case {
        float min, max;
    };
    for (const Case& c : {Case{0, 1}, Case{-2, 3}, Case{10, 10.5f}, Case{-1, -0.25f}}) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        testing::TestRun run(Seeded(3));
        const int n = 20000;
        // Each starts at the opposite end so that draws can only pull it towards its own.
        float lo = c.max, hi = c.min;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
        const float span = c.max - c.min;
        // Some draw must come within 0.2% of the span from each end: for -2 to 3, below -1.99 and
        // above 2.99.
        EXPECT_LT(lo, c.min + span * 0.002f);
        EXPECT_GT(hi, c.max - span * 0.002f);
        EXPECT_NEAR(sum / n, (c.min + c.max) / 2.0, span * 0.02);
    }
    testing::TestRun run;
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueIsBetweenZeroAndOne) {
    testing::TestRun run(Seeded(9));
    int belowHalf = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        belowHalf += v < 0.5f;
    }
    EXPECT_NEAR(belowHalf, 5000, 300);
}

TEST(Random, InsideUnitCircleIsUniformOverTheDisc) {
    testing::TestRun run(Seeded(11));
    const int n = 20000;
    int quadrant[4] = {};
    int innerHalfRadius = 0;
    Vec2 sum;
    for (int i = 0; i < n; ++i) {
        Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
        // A negative x adds 1 and a negative y adds 2, so (-0.5, 0.5) counts in quadrant 1.
        ++quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
        // The length is squared, so half the radius is 0.25.
        innerHalfRadius += p.SqrLength() < 0.25f;
        sum += p;
    }
    for (int q : quadrant) EXPECT_NEAR(q, n / 4, n / 40);
    // A quarter of the area lies within half the radius.
    EXPECT_NEAR(innerHalfRadius, n / 4, n / 40);
    EXPECT_NEAR(sum.x / n, 0, 0.02);
    EXPECT_NEAR(sum.y / n, 0, 0.02);
}

}  // namespace
}  // namespace simmer
