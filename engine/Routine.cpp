/*
 * Keeps the scheduler's running entry in step with the coroutine that is actually suspended.
 * Awaiting a routine records the parent as its continuation and makes the child the leaf; when the
 * child ends, the parent becomes the leaf again and goes on. A timed, frame or predicate wait
 * writes its condition into the entry and returns, leaving the coroutine suspended.
 */
#include "engine/Routine.h"

#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

coro::Transfer Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto next = h.promise().continuation;
    if (next && Scheduler::running) Scheduler::running->leaf = next;
#if ENGINE_SYMMETRIC_TRANSFER
    // An outermost routine has no continuation; the no-op handle returns control to whoever
    // resumed it.
    return next ? next : coro::noop_coroutine();
#else
    // The awaiting routine may destroy this one as it goes on: nothing here is touched after.
    if (next) next.resume();
#endif
}

coro::Transfer Routine::await_suspend(coro::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    if (Scheduler::running) Scheduler::running->leaf = h_;
#if ENGINE_SYMMETRIC_TRANSFER
    return h_;
#else
    h_.resume();
#endif
}

void Routine::await_resume() {
    // Rethrown inside the awaiting routine, so a failure climbs one nesting level at a time.
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

namespace {
CoroutineEntry& RunningEntry() {
    // Awaiting outside a started coroutine is a programming error of the caller.
    if (!Scheduler::running) std::terminate();
    return *Scheduler::running;
}
uint64_t CurrentPass() { return World::current ? World::current->scheduler().coroutinePasses() : 0; }
}  // namespace

void WaitForSeconds::await_suspend(coro::coroutine_handle<> h) const {
    auto& e = RunningEntry();
    e.leaf = h;
    e.wait = CoroutineEntry::Wait::Seconds;
    // Waiting 0.5 at time 2.0 makes the entry due at 2.5.
    e.due = Time::time + seconds;
    e.createdPass = CurrentPass();
}

void NextFrame::await_suspend(coro::coroutine_handle<> h) const {
    auto& e = RunningEntry();
    e.leaf = h;
    e.wait = CoroutineEntry::Wait::NextFrame;
    e.frameAtWait = Time::frameCount;
    e.createdPass = CurrentPass();
}

void WaitUntil::await_suspend(coro::coroutine_handle<> h) {
    auto& e = RunningEntry();
    e.leaf = h;
    e.wait = CoroutineEntry::Wait::Until;
    // Moved out, so this awaitable serves for one wait.
    e.predicate = std::move(predicate);
    e.createdPass = CurrentPass();
}

}  // namespace engine
