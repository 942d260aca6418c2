#pragma once
// Timed sequences as C++20 coroutines. A function returning Routine is started with
// StartCoroutine(owner, routine): it runs synchronously up to its first co_await and then
// resumes in phase 5 of later frames. Awaitables:
//   co_await WaitForSeconds(s);   // first frame whose time >= now + s
//   co_await NextFrame();         // the next frame
//   co_await WaitUntil(pred);     // tested once per frame
//   co_await OtherRoutine();      // runs the nested sequence to its end
// A routine is owned by its behaviour and dies with it. Routine handles are move-only.
#include <exception>
#include <functional>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class CoroutineRunner;
struct CoroutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::Transfer await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        coro::coroutine_handle<> continuation;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    coro::Transfer await_suspend(coro::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

}  // namespace engine
