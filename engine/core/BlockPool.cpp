#include "engine/core/BlockPool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SIMMER_HEAP_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIMMER_HEAP_BLOCKS 1
#endif
#endif

namespace simmer::detail {
namespace {
constexpr std::size_t kGranule = 16;  // the heap's own alignment
constexpr std::size_t kClasses = kLargestPooledBlock / kGranule;
}  // namespace

// The blocks of one size in one pool.
struct SizeClass {
    struct Free {
        Free* next;
    };
    Free* free = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
};

struct BlockPool {
    SizeClass classes[kClasses];
};

#if defined(SIMMER_HEAP_BLOCKS)

BlockPool* NewBlockPool() { return nullptr; }
void* AllocateBlock(std::size_t size) { return ::operator new(size); }
void* AllocateBlock(std::size_t size, BlockPool*) { return ::operator new(size); }
void FreeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {
// Every chunk holds blocks of one size class of one pool, and starts with the
// class it belongs to; chunks are aligned to their size, so a block finds its
// chunk by rounding its address down.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kChunksPerSlab = 32;  // taken from the heap two megabytes at a time

struct ChunkHeader {
    SizeClass* owner;
};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
static_assert(sizeof(ChunkHeader) <= kGranule);

// Plain data: ready before any static constructor runs, nothing to destroy.
BlockPool sharedPool;
char* slabCursor = nullptr;
char* slabEnd = nullptr;

char* NewChunk(SizeClass& owner) {
    if (slabCursor == slabEnd) {
        // The slabs are never given back: the chunks in them are kept for the next scene.
        slabCursor = static_cast<char*>(
            ::operator new(kChunkBytes * kChunksPerSlab, std::align_val_t(kChunkBytes)));
        slabEnd = slabCursor + kChunkBytes * kChunksPerSlab;
    }
    char* chunk = slabCursor;
    slabCursor += kChunkBytes;
    reinterpret_cast<ChunkHeader*>(chunk)->owner = &owner;
    return chunk;
}

void* Take(SizeClass& c, std::size_t size) {
    if (SizeClass::Free* block = c.free) {
        c.free = block->next;
        return block;
    }
    const std::size_t blockBytes = (ClassOf(size) + 1) * kGranule;
    if (static_cast<std::size_t>(c.end - c.cursor) < blockBytes) {
        char* chunk = NewChunk(c);
        c.cursor = chunk + kGranule;
        c.end = chunk + kChunkBytes;
    }
    void* block = c.cursor;
    c.cursor += blockBytes;
    return block;
}
}  // namespace

BlockPool* NewBlockPool() { return new BlockPool; }

void* AllocateBlock(std::size_t size) { return AllocateBlock(size, &sharedPool); }

void* AllocateBlock(std::size_t size, BlockPool* pool) {
    if (size > kLargestPooledBlock) return ::operator new(size);
    return Take((pool ? pool : &sharedPool)->classes[ClassOf(size)], size);
}

void FreeBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    auto* chunk = reinterpret_cast<ChunkHeader*>(address & ~(std::uintptr_t{kChunkBytes} - 1));
    auto* node = static_cast<SizeClass::Free*>(block);
    node->next = chunk->owner->free;
    chunk->owner->free = node;
}

#endif

}  // namespace simmer::detail
