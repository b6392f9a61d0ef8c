/*
 * Exercises the allocator behind components: blocks must be 16-byte aligned and separate, a freed
 * block must return through the pool it came from, and components of one class must lie at an even
 * spacing. A pool is named when a block is allocated but not when it is freed; FreeBlock gets the
 * address and the size, so the caller has to remember the size. The tests that depend on reuse or
 * spacing skip themselves when Pooled() is false, while the first one holds in either kind of
 * build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

using detail::AllocateBlock;
using detail::BlockPool;
using detail::FreeBlock;

// Sanitizer builds hand every block to the heap and have no pools.
bool Pooled() {
    // A null pool is the sign of an unpooled build. The static keeps the answer, so asking again
    // makes no further pool.
    static const bool pooled = detail::NewBlockPool() != nullptr;
    return pooled;
}

TEST(BlockPool, BlocksOfEverySizeAreAlignedSeparateAndKeepWhatIsWrittenInThem) {
    BlockPool* own = detail::NewBlockPool();
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (int round = 0; round < 2; ++round) {
        // Sizes run 1, 38, 75 and so on to 200 bytes past the pooled limit, so larger blocks are
        // covered too.
        for (std::size_t size = 1; size <= detail::kLargestPooledBlock + 200; size += 37) {
            for (int copy = 0; copy < 3; ++copy) {
                void* block = copy == 1 ? AllocateBlock(size, own) : AllocateBlock(size);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
                // The fill is the index the block is about to get, modulo 251, so it must be
                // worked out before emplace_back. Block 252 is filled with 1.
                std::memset(block, static_cast<int>(blocks.size() % 251), size);
                blocks.emplace_back(static_cast<unsigned char*>(block), size);
            }
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto [block, size] = blocks[i];
            const auto expected = static_cast<unsigned char>(i % 251);
            EXPECT_TRUE(std::all_of(block, block + size, [expected](unsigned char b) { return b == expected; }))
                << "block " << i << " of " << size << " bytes was overwritten";
        }
        // Free every other block; the next round reuses them among new ones.
        std::vector<std::pair<unsigned char*, std::size_t>> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2) {
                FreeBlock(blocks[i].first, blocks[i].second);
            } else {
                kept.push_back(blocks[i]);
            }
        }
        blocks.clear();
        // Survivors move to new indexes and need a new fill, since the next check goes by index:
        // old block 4 becomes block 2 and must now hold 2.
        for (auto [block, size] : kept) {
            std::memset(block, static_cast<int>(blocks.size() % 251), size);
            blocks.emplace_back(block, size);
        }
    }
    for (auto [block, size] : blocks) FreeBlock(block, size);
}

TEST(BlockPool, AFreedBlockComesBackFromItsOwnPoolOnly) {
    if (!Pooled()) GTEST_SKIP() << "sanitizer builds take every block from the heap";
    BlockPool* first = detail::NewBlockPool();
    BlockPool* second = detail::NewBlockPool();
    void* block = AllocateBlock(72, first);
    FreeBlock(block, 72);
    void* fromSecond = AllocateBlock(72, second);
    void* shared = AllocateBlock(72);
    EXPECT_NE(fromSecond, block);
    EXPECT_NE(shared, block);
    EXPECT_EQ(AllocateBlock(72, first), block);
    // Sizes that round to the same block share it; others do not.
    FreeBlock(block, 72);
    // In steps of 16 bytes, 72 and 65 both round to 80, and 90 rounds to 96. The 90 is asked for
    // first, while the freed block is still there to be passed over.
    EXPECT_NE(AllocateBlock(90, first), block);
    EXPECT_EQ(AllocateBlock(65, first), block);
}

class Stirrer : public Component {
public:
    void Update() override { ++turns; }
    int turns = 0;
};
class Spoon : public Component {
public:
    double depth = 0;
};

TEST(BlockPool, ComponentsOfAClassMadeInARowSitInARow) {
    if (!Pooled()) GTEST_SKIP() << "sanitizer builds take every block from the heap";
    testing::TestRun run;
    Scene& scene = run.NewScene();
    std::vector<std::uintptr_t> stirrers;
    for (int i = 0; i < 200; ++i) {
        SceneObject* object = scene.CreateObject("Pot");
        object->AddComponent<Spoon>();  // another class in between, as scenes have
        stirrers.push_back(reinterpret_cast<std::uintptr_t>(object->AddComponent<Stirrer>()));
    }
    // One step apart, but where a new chunk begins.
    std::map<std::intptr_t, int> steps;
    // The difference is signed because a later component may lie at a lower address.
    for (std::size_t i = 1; i < stirrers.size(); ++i)
        ++steps[static_cast<std::intptr_t>(stirrers[i]) - static_cast<std::intptr_t>(stirrers[i - 1])];
    const auto commonest = std::max_element(steps.begin(), steps.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(static_cast<std::size_t>(commonest->first), (sizeof(Stirrer) + 15) / 16 * 16);
    // 200 components give 199 steps, so at most four may differ from the common one.
    EXPECT_GE(commonest->second, 195);
}

}  // namespace
}  // namespace simmer
