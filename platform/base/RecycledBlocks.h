#pragma once
// Memory for small objects that come and go by the thousand (actions, nodes): a freed block is
// kept, by its size rounded up to 16 bytes, for the next object of that size, instead of going
// back to the heap. Each thread keeps its own blocks and gives them back to the heap when it ends.
// The sanitizer build hands every block to the heap as usual, so that a use after free is caught.
#include <cstddef>

namespace platform::recycled {

void* allocate(std::size_t size);
// `size` is the size `allocate` was asked for.
void release(void* block, std::size_t size) noexcept;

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
