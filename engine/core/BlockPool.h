#pragma once

#include <cstddef>

namespace simmer::detail {

// Memory for the many small objects a scene is made of: scene objects,
// components, routine frames and tasks. Blocks of one size are carved one
// after another from shared chunks, so objects made in a row sit in a row and
// the frame loop walks memory in order instead of hopping across the heap; a
// freed block goes on its list for the next one, and the chunks stay for the
// next scene. A pool of its own keeps one kind of object apart from the rest
// (each component class has one, since the frame loop visits components
// class by class). Larger blocks come from the heap. The engine runs on one
// thread, and so does this.
//
// Sanitizer builds take every block from the heap, so that a use after free
// is still caught.
inline constexpr std::size_t kLargestPooledBlock = 1024;

struct BlockPool;
// A pool of its own; it lasts as long as the program.
BlockPool* NewBlockPool();

void* AllocateBlock(std::size_t size);
void* AllocateBlock(std::size_t size, BlockPool* pool);
// `size` is the one the block was allocated with; any pool's blocks may come back here.
void FreeBlock(void* block, std::size_t size) noexcept;

// For containers and std::allocate_shared.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace simmer::detail
