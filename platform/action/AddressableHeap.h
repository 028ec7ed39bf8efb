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
        if (!items_.empty() && !(items_[0].key > key)) visitUpTo(0, key, fn);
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
    // Called on elements within the limit only; a parent's key is never above its children's, so
    // a child past the limit starts a subtree past it.
    template <class Fn>
    void visitUpTo(size_t i, double limit, Fn& fn) const {
        fn(*items_[i].element);
        const size_t first = firstChildOf(i);
        for (size_t c = first, end = childrenEnd(first); c < end; ++c)
            if (!(items_[c].key > limit)) visitUpTo(c, limit, fn);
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
            // The least child, chosen without branches: which one it is cannot be guessed.
            size_t least = first;
            double leastKey = items_[first].key;
            for (size_t c = first + 1, end = childrenEnd(first); c < end; ++c) {
                const double k = items_[c].key;
                least = k < leastKey ? c : least;
                leastKey = k < leastKey ? k : leastKey;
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
