#pragma once
// The software renderer's blitter as a benchmark argument: /own:0 hands to pixman what the
// SoftCanvas gives it, /own:1 draws everything with the canvas's own code.
#include <benchmark/benchmark.h>

#include "engine/sdl/SoftCanvas.h"

namespace benchtable {

inline void BlitterArgs(benchmark::internal::Benchmark* b) { b->ArgName("own")->Arg(0)->Arg(1); }

inline engine::SoftCanvas::Blitter BlitterOf(const benchmark::State& state) {
    return state.range(0) ? engine::SoftCanvas::Blitter::Own : engine::SoftCanvas::Blitter::Library;
}

}  // namespace benchtable
