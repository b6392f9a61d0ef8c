#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/PixelMath.h"

namespace simmer {
namespace {

// What the first size that fits, counting down from the largest, is: the answer halving must give.
template <class Fits>
int CountingDown(int largest, int smallest, Fits&& fits) {
    for (int size = largest; size > smallest; --size)
        if (fits(size)) return size;
    return smallest;
}

// Heights that grow with the size in steps, as wrapped lines do; every box height and range
// between them.
TEST(FittingSizeTest, HalvingFindsTheFirstSizeThatFitsCountingDown) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int largest = 2 + static_cast<int>(random() % 150);
        const int smallest = std::max(1, largest / 2 - static_cast<int>(random() % 4));
        std::vector<int> height(static_cast<std::size_t>(largest) + 1);
        int h = static_cast<int>(random() % 40);
        for (int size = 0; size <= largest; ++size) {
            if (random() % 3 == 0) h += static_cast<int>(random() % 60);
            height[static_cast<std::size_t>(size)] = h;
        }
        const int box = static_cast<int>(random() % static_cast<unsigned>(h + 40));
        int asked = 0;
        auto fits = [&](int size) {
            ++asked;
            return height[static_cast<std::size_t>(size)] <= box;
        };
        SCOPED_TRACE(::testing::Message() << "sizes " << smallest << ".." << largest << ", box " << box);
        const int expected = CountingDown(largest, smallest, fits);
        asked = 0;
        EXPECT_EQ(LargestFittingSize(largest, smallest, fits), expected);
        EXPECT_LE(asked, static_cast<int>(std::ceil(std::log2(largest - smallest + 2))));
        // From a guess, whatever it is: the same size; from the right one, two questions at most.
        const int guess = smallest - 2 + static_cast<int>(random() % static_cast<unsigned>(largest - smallest + 5));
        EXPECT_EQ(LargestFittingSize(largest, smallest, fits, guess), expected) << "from " << guess;
        asked = 0;
        EXPECT_EQ(LargestFittingSize(largest, smallest, fits, expected), expected);
        EXPECT_LE(asked, 2);
    }
}

TEST(FittingSizeTest, EdgesOfTheRange) {
    struct Case {
        int largest, smallest, firstFitting;  // sizes up to firstFitting fit
        int expected;
    };
    const Case cases[] = {
        {40, 20, 40, 40},  // the largest fits
        {40, 20, 20, 20},  // only the smallest
        {40, 20, 0, 20},   // none: the smallest
        {40, 40, 0, 40},   // one size to choose from
        {41, 20, 33, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.smallest << ".." << c.largest << " fitting to " << c.firstFitting);
        EXPECT_EQ(LargestFittingSize(c.largest, c.smallest, [&](int size) { return size <= c.firstFitting; }),
                  c.expected);
    }
}

}  // namespace
}  // namespace simmer
