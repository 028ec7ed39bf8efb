#pragma once
// A list that keeps its first `N` elements inside itself, so that reading a short list reads no
// other block. Past `N` the elements move to a block of their own (a recycled one), and back inside
// once the list is cut to `N` or fewer.
//
// Only what the action manager's lists need: append, cut from the back, index and walk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/base/RecycledBlocks.h"

namespace platform {

template <class T, uint32_t N>
class InlineList {
    static_assert(N > 0);

public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;
    // Takes the elements (or their block) of `other`, which is left empty.
    InlineList(InlineList&& other) noexcept { take(other); }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }
    ~InlineList() {
        clear();
        freeBlock();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Whether the elements are in a block of their own.
    bool spilled() const { return data_ != inlineData(); }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    T& push_back(T&& value) {
        if (size_ == capacity_) grow();
        T* placed = new (data_ + size_) T(std::move(value));
        ++size_;
        return *placed;
    }

    // Keeps the first `n` elements (n <= size()).
    void truncate(size_t n) {
        std::destroy(data_ + n, data_ + size_);
        size_ = uint32_t(n);
        if (spilled() && size_ <= N) comeBack();
    }
    void clear() { truncate(0); }

private:
    T* inlineData() { return std::launder(reinterpret_cast<T*>(room_)); }
    const T* inlineData() const { return std::launder(reinterpret_cast<const T*>(room_)); }

    static T* allocateBlock(uint32_t capacity) {
        return static_cast<T*>(recycled::allocate(sizeof(T) * capacity));
    }
    void freeBlock() {
        if (spilled()) recycled::release(data_, sizeof(T) * capacity_);
        data_ = inlineData();
        capacity_ = N;
    }
    // Moves the elements to `to` (room for `capacity` of them) and frees the block they were in.
    void relocate(T* to, uint32_t capacity) {
        for (uint32_t i = 0; i < size_; ++i) {
            new (to + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        freeBlock();
        data_ = to;
        capacity_ = capacity;
    }
    void grow() {
        const uint32_t capacity = capacity_ * 2;
        relocate(allocateBlock(capacity), capacity);
    }
    void comeBack() { relocate(inlineData(), N); }
    // `this` is empty and inline.
    void take(InlineList& other) {
        if (other.spilled()) {
            freeBlock();
            data_ = other.data_;
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.data_ = other.inlineData();
            other.capacity_ = N;
            other.size_ = 0;
            return;
        }
        for (uint32_t i = 0; i < other.size_; ++i) {
            new (data_ + i) T(std::move(other.data_[i]));
            other.data_[i].~T();
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    T* data_ = inlineData();
    uint32_t size_ = 0;
    uint32_t capacity_ = N;
    alignas(T) unsigned char room_[sizeof(T) * N];
};

}  // namespace platform
