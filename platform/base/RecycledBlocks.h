#pragma once
// Memory for small objects that come and go by the thousand (actions, nodes): a freed block is
// kept, by its size rounded up to 16 bytes, for the next object of that size, instead of going
// back to the heap. Each thread keeps its own blocks and gives them back to the heap when it ends.
// The sanitizer build hands every block to the heap as usual, so that a use after free is caught.
//
// Taking and giving back a kept block is a few instructions inlined at the call, where the size is
// mostly known when compiling; the rest (the heap, a thread's first block) is out of line.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KELVARA_RECYCLE_BLOCKS 0
#else
#define KELVARA_RECYCLE_BLOCKS 1
#endif

namespace platform::recycled {

namespace detail {
inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 1024;  // larger blocks go straight to the heap (a label takes some 700)
inline constexpr std::size_t kClasses = kLargest / kGrain;

// A kept block holds the next kept block of its size.
struct Kept {
    Kept* next;
};

// Plain data, so that reaching them costs no check of the thread's first use.
extern constinit thread_local Kept* heads[kClasses];
// Whether a freed block is kept: from the thread's first block until its blocks are gone.
extern constinit thread_local bool keeping;

// Whether blocks of `size` bytes are kept at all, and the list they are kept in.
constexpr bool kept(std::size_t size) { return size - 1 < kLargest; }
constexpr std::size_t classOf(std::size_t size) { return (size - 1) / kGrain; }

void* allocateNew(std::size_t size);
void releaseToHeap(void* block, std::size_t size) noexcept;
}  // namespace detail

inline void* allocate(std::size_t size) {
#if KELVARA_RECYCLE_BLOCKS
    if (detail::kept(size)) {
        detail::Kept*& head = detail::heads[detail::classOf(size)];
        if (detail::Kept* block = head) {
            head = block->next;
            return block;
        }
    }
#endif
    return detail::allocateNew(size);
}

// `size` is the size `allocate` was asked for.
inline void release(void* block, std::size_t size) noexcept {
#if KELVARA_RECYCLE_BLOCKS
    if (block && detail::kept(size) && detail::keeping) {
        detail::Kept*& head = detail::heads[detail::classOf(size)];
        head = new (block) detail::Kept{head};
        return;
    }
#endif
    detail::releaseToHeap(block, size);
}

// For the short lists of short-lived objects (the parts of a sequence).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(recycled::allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { recycled::release(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform::recycled
