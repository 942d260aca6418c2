#pragma once
// Action: a move-only `void()` callable for work the engine runs later, such as a tween's
// start and completion. A callable of up to kInline bytes (the game's lambdas hold a few Refs
// and numbers) is kept in place; a larger one on the heap. std::function, by contrast, keeps in
// place only what is trivially copyable, so any lambda holding a Ref costs an allocation.
// An empty std::function or null pointer given to it makes an empty Action.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Action {
public:
    static constexpr size_t kInline = 48;

    Action() = default;
    Action(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Action> && std::is_invocable_r_v<void, D&>>>
    Action(F&& f) {
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            new (storage_) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &kHeapOps<D>;
        }
    }
    Action(Action&& o) noexcept { TakeFrom(o); }
    Action& operator=(Action&& o) noexcept {
        if (this != &o) {
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    Action& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(storage_); }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void* storage);
    };
    template <class D>
    static constexpr Ops kInlineOps = {
        [](void* s) { (*std::launder(reinterpret_cast<D*>(s)))(); },
        [](void* from, void* to) {
            D* f = std::launder(reinterpret_cast<D*>(from));
            new (to) D(std::move(*f));
            f->~D();
        },
        [](void* s) { std::launder(reinterpret_cast<D*>(s))->~D(); },
    };
    template <class D>
    static constexpr Ops kHeapOps = {
        [](void* s) { (**reinterpret_cast<D**>(s))(); },
        [](void* from, void* to) { *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from); },
        [](void* s) { delete *reinterpret_cast<D**>(s); },
    };

    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    void TakeFrom(Action& o) {
        if (!o.ops_) return;
        o.ops_->move(o.storage_, storage_);
        ops_ = std::exchange(o.ops_, nullptr);
    }

    alignas(std::max_align_t) std::byte storage_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
