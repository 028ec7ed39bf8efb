#include "platform/base/RecycledBlocks.h"

#include <new>
#include <vector>

namespace platform::recycled {

#if defined(__SANITIZE_ADDRESS__)
#define KELVARA_RECYCLE_BLOCKS 0
#else
#define KELVARA_RECYCLE_BLOCKS 1
#endif

namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 256;  // larger blocks go straight to the heap

#if KELVARA_RECYCLE_BLOCKS
// Set once the thread's lists are gone: what is freed later (at exit) goes to the heap.
thread_local bool listsGone = false;

struct FreeLists {
    std::vector<void*> lists[kLargest / kGrain];
    ~FreeLists() {
        listsGone = true;
        for (auto& list : lists)
            for (void* block : list) ::operator delete(block);
    }
};
thread_local FreeLists freeLists;

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
bool recycles(std::size_t size) { return size > 0 && size <= kLargest && !listsGone; }
#endif
}  // namespace

void* allocate(std::size_t size) {
#if KELVARA_RECYCLE_BLOCKS
    if (recycles(size)) {
        std::vector<void*>& list = freeLists.lists[classOf(size)];
        if (!list.empty()) {
            void* block = list.back();
            list.pop_back();
            return block;
        }
        return ::operator new((classOf(size) + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
#if KELVARA_RECYCLE_BLOCKS
    if (recycles(size)) {
        freeLists.lists[classOf(size)].push_back(block);
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(block);
}

}  // namespace platform::recycled
