#pragma once
// Whether this build can start threads. A WebAssembly build without thread support cannot:
// there the few helpers that work in the background (picture decoding, the local advert,
// opening the event file) do their work on the game's thread instead.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
