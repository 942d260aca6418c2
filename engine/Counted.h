#pragma once
// Counted<T>: a shared pointer for the game thread's small bookkeeping objects (the handles
// behind Ref, tween entries). The count is a plain member of the object (`uint32_t refs`), so
// copying costs one increment: no control block, no atomic and none of std::shared_ptr's
// checks of whether the program has threads. The objects and every Counted that points to
// them belong to the game's thread; other threads hand their work over through MainThread.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

template <class T>
class Counted {
public:
    Counted() = default;
    Counted(std::nullptr_t) {}
    Counted(const Counted& o) : p_(o.p_) {
        if (p_) ++p_->refs;
    }
    Counted(Counted&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Counted& operator=(const Counted& o) {
        if (o.p_) ++o.p_->refs;
        Release();
        p_ = o.p_;
        return *this;
    }
    Counted& operator=(Counted&& o) noexcept {
        if (this != &o) {
            Release();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    Counted& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~Counted() { Release(); }

    // A new object held by the returned pointer alone.
    template <class... Args>
    static Counted Make(Args&&... args) {
        Counted c;
        c.p_ = new T{std::forward<Args>(args)...};
        c.p_->refs = 1;
        return c;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    uint32_t use_count() const { return p_ ? p_->refs : 0; }
    void reset() {
        Release();
        p_ = nullptr;
    }
    bool operator==(const Counted& o) const { return p_ == o.p_; }
    // Trades the pointers: no count changes.
    friend void swap(Counted& a, Counted& b) noexcept { std::swap(a.p_, b.p_); }

private:
    void Release() {
        if (p_ && --p_->refs == 0) Delete(p_);
    }
    // Out of line, so that the common case (other holders remain) stays a decrement.
    [[gnu::noinline]] static void Delete(T* p) { delete p; }
    T* p_ = nullptr;
};

}  // namespace engine
