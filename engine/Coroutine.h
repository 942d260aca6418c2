#pragma once
// The coroutine library under one name: the standard <coroutine>, or the experimental one of
// a standard library that predates it (the WebAssembly toolchain's libc++ 13, whose compiler
// still finds the experimental traits).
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
