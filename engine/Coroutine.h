#pragma once
// The coroutine library under one name: the standard <coroutine>, or the experimental one of
// a standard library that predates it (the WebAssembly toolchain's libc++ 13, whose compiler
// still finds the experimental traits).
//
// ENGINE_SYMMETRIC_TRANSFER: whether an await_suspend may return the coroutine to run next
// (coro::Transfer is its type). That needs tail calls, which WebAssembly has only as an
// extension that older browsers lack; there an awaiter resumes the next coroutine itself
// (Transfer is void), which costs a little stack for each nested routine that ends without
// waiting.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

#ifndef ENGINE_SYMMETRIC_TRANSFER  // a build may also choose, to test both ways
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define ENGINE_SYMMETRIC_TRANSFER 0
#else
#define ENGINE_SYMMETRIC_TRANSFER 1
#endif
#endif

namespace engine::coro {
#if ENGINE_SYMMETRIC_TRANSFER
using Transfer = coroutine_handle<>;
#else
using Transfer = void;
#endif
}  // namespace engine::coro
