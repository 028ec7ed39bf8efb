#include "platform/base/RecycledBlocks.h"

#include <new>

namespace platform::recycled {

#if defined(__SANITIZE_ADDRESS__)
#define KELVARA_RECYCLE_BLOCKS 0
#else
#define KELVARA_RECYCLE_BLOCKS 1
#endif

namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // larger blocks go straight to the heap (a label takes some 700)
constexpr std::size_t kClasses = kLargest / kGrain;

#if KELVARA_RECYCLE_BLOCKS
// A kept block holds the next kept block of its size.
struct Kept {
    Kept* next;
};

// Plain data, so that reaching them costs no check of the thread's first use.
thread_local Kept* heads[kClasses] = {};
// Set once the thread's blocks are gone: what is freed later (at exit) goes to the heap.
thread_local bool blocksGone = false;

// Gives the kept blocks back when the thread ends.
struct Owner {
    ~Owner() {
        blocksGone = true;
        for (Kept*& head : heads)
            while (head) {
                Kept* block = head;
                head = block->next;
                ::operator delete(block);
            }
    }
};

// Made on the thread's first use, so that it is gone before anything is freed at the thread's end.
void ensureOwner() {
    thread_local Owner owner;
    (void)owner;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
bool recycles(std::size_t size) { return size > 0 && size <= kLargest && !blocksGone; }
#endif
}  // namespace

void* allocate(std::size_t size) {
#if KELVARA_RECYCLE_BLOCKS
    if (recycles(size)) {
        Kept*& head = heads[classOf(size)];
        if (Kept* block = head) {
            head = block->next;
            return block;
        }
        ensureOwner();
        return ::operator new((classOf(size) + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
#if KELVARA_RECYCLE_BLOCKS
    if (recycles(size)) {
        ensureOwner();
        Kept*& head = heads[classOf(size)];
        head = new (block) Kept{head};
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(block);
}

}  // namespace platform::recycled
