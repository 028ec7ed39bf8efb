#pragma once
// Intrusive reference counting: engine objects (nodes, actions, textures) are shared by
// RefPtr handles; the last handle to go deletes the object.
#include <cstddef>
#include <utility>

namespace platform {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : refs_(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    // Adds one owner.
    void retain() { ++refs_; }
    // Drops one owner; deletes the object when none is left.
    void release() {
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }

private:
    int refs_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this == &o) return *this;
        T* old = p_;
        p_ = o.p_;
        o.p_ = nullptr;
        // Last, as the old object may go and take anything with it.
        if (old) old->release();
        return *this;
    }

    // Exchanges the objects of two handles; no owner count changes.
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Creates a reference-counted object owned by the returned handle.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform
