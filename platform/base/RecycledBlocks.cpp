#include "platform/base/RecycledBlocks.h"

namespace platform::recycled::detail {

constinit thread_local Kept* heads[kClasses] = {};
constinit thread_local bool keeping = false;

#if KELVARA_RECYCLE_BLOCKS
namespace {
// Set once the thread's blocks are gone: what is freed later (at exit) goes to the heap.
constinit thread_local bool blocksGone = false;

// Gives the kept blocks back when the thread ends.
struct Owner {
    ~Owner() {
        keeping = false;
        blocksGone = true;
        for (Kept*& head : heads)
            while (head) {
                Kept* block = head;
                head = block->next;
                ::operator delete(block);
            }
    }
};

// Made on the thread's first block, so that it is gone before anything is freed at the thread's end.
void startKeeping() {
    thread_local Owner owner;
    (void)owner;
    keeping = true;
}
}  // namespace
#endif

void* allocateNew(std::size_t size) {
#if KELVARA_RECYCLE_BLOCKS
    if (kept(size) && !blocksGone) {
        if (!keeping) startKeeping();
        // The whole class, so that the block serves any size of its class when it comes back.
        return ::operator new((classOf(size) + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void releaseToHeap(void* block, std::size_t size) noexcept {
    if (!block) return;
#if KELVARA_RECYCLE_BLOCKS
    // Made on another thread and freed on this one before it kept any block of its own.
    if (kept(size) && !blocksGone) {
        startKeeping();
        Kept*& head = heads[classOf(size)];
        head = new (block) Kept{head};
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(block);
}

}  // namespace platform::recycled::detail
