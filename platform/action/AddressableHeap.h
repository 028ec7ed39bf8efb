#pragma once
// A min-heap of elements that hold their own key and their place in the heap, so that an element
// moves to its new place when its key changes and leaves from wherever it is: one record per
// element, and never an out-of-date one to skip.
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
    T& top() const { return *items_.front(); }
    static bool contains(const T& item) { return item.*Place != kNotInHeap; }

    // Gives `item` the key `key`: enters it, or moves it to the place of its new key.
    void set(T& item, double key) {
        const double old = item.*Key;
        item.*Key = key;
        if (!contains(item)) {
            items_.push_back(&item);
            item.*Place = uint32_t(items_.size() - 1);
            up(items_.size() - 1);
        } else if (key < old) {
            up(item.*Place);
        } else if (key > old) {
            down(item.*Place);
        }
    }

    // Calls fn(element) for every element whose key is at most `key`, in no particular order; fn
    // must leave the heap as it is.
    template <class Fn>
    void forEachUpTo(double key, Fn fn) const {
        visitUpTo(0, key, fn);
    }

    // Calls fn(element) from the top down, and on the elements below one only when fn(it) returned
    // true: a search that needs no element under a key as large as one it has seen.
    template <class Fn>
    void descendWhile(Fn fn) const {
        descend(0, fn);
    }

    // Takes `item` out (its key stays as it was); nothing when it is not in.
    void remove(T& item) {
        if (contains(item)) take(item);
    }

private:
    void take(T& item) {
        const size_t at = item.*Place;
        item.*Place = kNotInHeap;
        T* last = items_.back();
        items_.pop_back();
        if (last == &item) return;
        put(at, last);
        if (at > 0 && key(at) < key((at - 1) / 2)) up(at);
        else down(at);
    }
    template <class Fn>
    void visitUpTo(size_t i, double limit, Fn& fn) const {
        // A parent's key is never above its children's: a subtree starts at or past the limit.
        if (i >= items_.size() || key(i) > limit) return;
        fn(*items_[i]);
        visitUpTo(2 * i + 1, limit, fn);
        visitUpTo(2 * i + 2, limit, fn);
    }
    template <class Fn>
    void descend(size_t i, Fn& fn) const {
        if (i >= items_.size() || !fn(*items_[i])) return;
        descend(2 * i + 1, fn);
        descend(2 * i + 2, fn);
    }
    double key(size_t i) const { return items_[i]->*Key; }
    void put(size_t i, T* item) {
        items_[i] = item;
        item->*Place = uint32_t(i);
    }
    void up(size_t i) {
        T* item = items_[i];
        const double k = item->*Key;
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!(k < key(parent))) break;
            put(i, items_[parent]);
            i = parent;
        }
        put(i, item);
    }
    void down(size_t i) {
        T* item = items_[i];
        const double k = item->*Key;
        const size_t n = items_.size();
        for (;;) {
            size_t child = 2 * i + 1;
            if (child >= n) break;
            if (child + 1 < n && key(child + 1) < key(child)) ++child;
            if (!(key(child) < k)) break;
            put(i, items_[child]);
            i = child;
        }
        put(i, item);
    }

    std::vector<T*> items_;
};

}  // namespace platform
