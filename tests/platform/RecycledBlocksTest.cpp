// Recycled blocks: a freed block serves the next request of its size class, and only that class;
// what is too large for a class, or freed on a thread that has kept nothing, is still sound.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/base/RecycledBlocks.h"

namespace rb = platform::recycled;

namespace {

#if KELVARA_RECYCLE_BLOCKS
TEST(RecycledBlocks, AFreedBlockServesTheNextRequestOfItsClassOnly) {
    void* block = rb::allocate(40);
    rb::release(block, 40);
    // 33 to 48 bytes share one class; 32 and 49 are in the classes beside it.
    void* small = rb::allocate(32);
    void* large = rb::allocate(49);
    EXPECT_NE(small, block);
    EXPECT_NE(large, block);
    void* same = rb::allocate(33);
    EXPECT_EQ(same, block) << "the kept block of the class comes back";
    // It is the whole class: all 48 bytes are usable.
    std::memset(same, 0xab, 48);
    // Freed blocks come back last in, first out.
    void* other = rb::allocate(48);
    rb::release(same, 33);
    rb::release(other, 48);
    EXPECT_EQ(rb::allocate(48), other);
    EXPECT_EQ(rb::allocate(48), same);
    for (auto [b, size] : {std::pair{small, 32}, {large, 49}, {same, 48}, {other, 48}}) rb::release(b, size_t(size));
}
#endif

TEST(RecycledBlocks, LargeBlocksAndBlocksFreedOnAnotherThreadAreSound) {
    // Too large to keep: each goes to the heap and back, written in full.
    void* big = rb::allocate(4096);
    std::memset(big, 1, 4096);
    rb::release(big, 4096);
    rb::release(nullptr, 64);

    // Made here, freed on a thread that has made none: that thread keeps and reuses it, and gives
    // it back to the heap when it ends (the sanitizer build reports a leak or a double free).
    void* made = rb::allocate(64);
    std::memset(made, 2, 64);
    void* reused = nullptr;
    std::thread([&] {
        rb::release(made, 64);
        reused = rb::allocate(64);
        std::memset(reused, 3, 64);
        rb::release(reused, 64);
    }).join();
#if KELVARA_RECYCLE_BLOCKS
    EXPECT_EQ(reused, made);
#endif
}

}  // namespace
