// The addressable heap against a plain sorted list: keys set, raised, lowered and removed in any
// order, the top is always the smallest key and every element knows its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/action/AddressableHeap.h"

namespace {

struct Item {
    double key = 0;
    uint32_t place = platform::kNotInHeap;
};
using Heap = platform::AddressableHeap<Item, &Item::key, &Item::place>;

double smallestIn(const std::vector<Item>& items, const std::vector<bool>& in) {
    double best = 1e300;
    for (size_t i = 0; i < items.size(); ++i)
        if (in[i]) best = std::min(best, items[i].key);
    return best;
}

TEST(AddressableHeap, TopIsTheSmallestKeyThroughChangesAndRemovals) {
    std::mt19937 random(7);
    std::vector<Item> items(40);
    std::vector<bool> in(items.size(), false);
    Heap heap;
    for (int round = 0; round < 5000; ++round) {
        const size_t i = random() % items.size();
        if (random() % 3 == 0) {
            heap.remove(items[i]);
            in[i] = false;
            EXPECT_FALSE(Heap::contains(items[i]));
        } else {
            // Few distinct keys, so that equal keys meet often.
            heap.set(items[i], double(random() % 16));
            in[i] = true;
        }
        ASSERT_EQ(heap.size(), size_t(std::count(in.begin(), in.end(), true)));
        if (!heap.empty()) {
            ASSERT_EQ(heap.top().key, smallestIn(items, in)) << "round " << round;
        }
    }
    // Emptied from the top, it gives the keys in order.
    double last = -1;
    while (!heap.empty()) {
        Item& top = heap.top();
        EXPECT_GE(top.key, last);
        last = top.key;
        heap.remove(top);
    }
}

}  // namespace
