#pragma once
// A min-heap of elements that hold their own key and their place in the heap, so that an element
// moves to its new place when its key changes and leaves from wherever it is: one record per
// element, and never an out-of-date one to skip.
//
// The heap keeps a copy of each key next to its element, and each parent has four children: a sift
// compares keys that lie side by side and reads no element, over half the levels of a binary heap.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

// The place of an element that is in no heap.
inline constexpr uint32_t kNotInHeap = std::numeric_limits<uint32_t>::max();

template <class T, double T::*Key, uint32_t T::*Place>
class AddressableHeap {
public:
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    // The element of the smallest key; the heap must not be empty.
    T& top() const { return *items_.front().element; }
    static bool contains(const T& item) { return item.*Place != kNotInHeap; }

    // Gives `item` the key `key`: enters it, or moves it to the place of its new key.
    void set(T& item, double key) {
        const double old = item.*Key;
        item.*Key = key;
        if (!contains(item)) {
            items_.push_back(Slot{key, &item});
            up(items_.size() - 1);
        } else {
            const size_t at = item.*Place;
            items_[at].key = key;
            if (key < old) up(at);
            else if (key > old) down(at);
        }
    }

    // Calls fn(element) for every element whose key is at most `key`, in no particular order; fn
    // must leave the heap as it is.
    template <class Fn>
    void forEachUpTo(double key, Fn fn) const {
        if (items_.empty() || items_[0].key > key) return;
        // A parent's key is never above its children's, so a child past the limit starts a subtree
        // past it. The places still to visit wait on a stack of their own: going depth first, it
        // holds at most three siblings for each level above and the four children of the last.
        uint32_t pending[kMaxPending];
        size_t count = 0;
        pending[count++] = 0;
        while (count > 0) {
            const size_t i = pending[--count];
            fn(*items_[i].element);
            const size_t first = firstChildOf(i);
            for (size_t c = first, end = childrenEnd(first); c < end; ++c)
                if (!(items_[c].key > key)) pending[count++] = uint32_t(c);
        }
    }

    // Calls fn(element) from the top down, and on the elements below one only when fn(it) returned
    // true: a search that needs no element under a key as large as one it has seen.
    template <class Fn>
    void descendWhile(Fn fn) const {
        if (!items_.empty()) descend(0, fn);
    }

    // Takes `item` out (its key stays as it was); nothing when it is not in.
    void remove(T& item) {
        if (contains(item)) take(item);
    }

private:
    static constexpr size_t kArity = 4;
    // Places are 32 bits, so a heap has 17 levels at most: the walk keeps (kArity - 1) * 16 +
    // kArity places waiting at most.
    static constexpr size_t kMaxPending = 64;
    struct Slot {
        double key;
        T* element;
    };

    static size_t parentOf(size_t i) { return (i - 1) / kArity; }
    static size_t firstChildOf(size_t i) { return kArity * i + 1; }
    size_t childrenEnd(size_t first) const { return std::min(first + kArity, items_.size()); }

    void take(T& item) {
        const size_t at = item.*Place;
        item.*Place = kNotInHeap;
        const Slot last = items_.back();
        items_.pop_back();
        if (last.element == &item) return;
        items_[at] = last;
        if (at > 0 && last.key < items_[parentOf(at)].key) up(at);
        else down(at);
    }
    template <class Fn>
    void descend(size_t i, Fn& fn) const {
        if (!fn(*items_[i].element)) return;
        const size_t first = firstChildOf(i);
        for (size_t c = first, end = childrenEnd(first); c < end; ++c) descend(c, fn);
    }
    void place(size_t i, const Slot& s) {
        items_[i] = s;
        s.element->*Place = uint32_t(i);
    }
    void up(size_t i) {
        const Slot s = items_[i];
        while (i > 0) {
            const size_t parent = parentOf(i);
            if (!(s.key < items_[parent].key)) break;
            place(i, items_[parent]);
            i = parent;
        }
        place(i, s);
    }
    void down(size_t i) {
        const Slot s = items_[i];
        const size_t n = items_.size();
        for (;;) {
            const size_t first = firstChildOf(i);
            if (first >= n) break;
            // The least child (the first of equals), chosen without branches: which one it is
            // cannot be guessed. Above the last level all four are there, compared in pairs.
            size_t least = first;
            double leastKey = items_[first].key;
            if (first + kArity <= n) {
                // Sums of the comparisons and minima, which compile to no jumps.
                const Slot* c = &items_[first];
                const size_t a = first + size_t(c[1].key < c[0].key);
                const size_t b = first + 2 + size_t(c[3].key < c[2].key);
                const double ka = std::min(c[0].key, c[1].key), kb = std::min(c[2].key, c[3].key);
                const size_t right = size_t(kb < ka);
                least = a + (b - a) * right;
                leastKey = std::min(ka, kb);
            } else {
                for (size_t c = first + 1; c < n; ++c) {
                    const double k = items_[c].key;
                    least = k < leastKey ? c : least;
                    leastKey = k < leastKey ? k : leastKey;
                }
            }
            if (!(leastKey < s.key)) break;
            place(i, items_[least]);
            i = least;
        }
        place(i, s);
    }

    std::vector<Slot> items_;
};

}  // namespace platform
