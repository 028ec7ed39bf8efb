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

// The walk up to a limit reaches every element at or under it, once each, and no other, whatever
// the shape the changes left the heap in.
TEST(AddressableHeap, WalkUpToALimitReachesExactlyTheElementsUnderIt) {
    std::mt19937 random(3);
    std::vector<Item> items(90);
    Heap heap;
    for (int round = 0; round < 3000; ++round) {
        Item& item = items[random() % items.size()];
        if (random() % 5 == 0) heap.remove(item);
        else heap.set(item, double(random() % 30));
        const double limit = double(random() % 32) - 1;
        std::vector<int> seen(items.size(), 0);
        heap.forEachUpTo(limit, [&](Item& x) { ++seen[size_t(&x - items.data())]; });
        for (size_t i = 0; i < items.size(); ++i) {
            const bool under = Heap::contains(items[i]) && items[i].key <= limit;
            ASSERT_EQ(seen[i], under ? 1 : 0) << "round " << round << ", element " << i << ", limit " << limit;
        }
    }
}

// A second key never below the heap's key (an entry's next event and the moment it is due): the
// search that stops below an element it cannot better finds the smallest second key.
TEST(AddressableHeap, DescendingSearchFindsTheSmallestSecondKey) {
    struct Timed {
        double key = 0, later = 0;
        uint32_t place = platform::kNotInHeap;
    };
    using TimedHeap = platform::AddressableHeap<Timed, &Timed::key, &Timed::place>;
    std::mt19937 random(11);
    std::vector<Timed> items(60);
    TimedHeap heap;
    for (int round = 0; round < 2000; ++round) {
        Timed& t = items[random() % items.size()];
        if (random() % 4 == 0) {
            heap.remove(t);
        } else {
            const double key = double(random() % 20);
            // Mostly the same moment, sometimes later, sometimes never.
            const unsigned kind = random() % 4;
            t.later = kind < 2 ? key : kind == 2 ? key + double(random() % 10) : 1e300;
            heap.set(t, key);
        }
        double expected = 1e300;
        for (const Timed& x : items)
            if (TimedHeap::contains(x)) expected = std::min(expected, x.later);
        double found = 1e300;
        heap.descendWhile([&](const Timed& x) {
            if (x.key >= found) return false;
            found = std::min(found, x.later);
            return x.later != x.key;
        });
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

}  // namespace
