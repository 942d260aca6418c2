// Cost of the SoftCanvas's ways of drawing a card-sized picture into a 720 x 1260 window,
// per window pixel written (counter ns_per_px), and of making a scaled copy of a card.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/sdl/SoftCanvas.h"
#include "engine/sdl/SoftImage.h"

using namespace engine;

namespace {

// A card-like picture: opaque, with transparent rounded corners and a soft edge.
SoftImage Card(int w, int h) {
    SoftImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const float r = static_cast<float>(w) * 0.08f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = std::max({r - static_cast<float>(x), static_cast<float>(x) - static_cast<float>(w - 1) + r, 0.0f});
            float dy = std::max({r - static_cast<float>(y), static_cast<float>(y) - static_cast<float>(h - 1) + r, 0.0f});
            float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            auto a = static_cast<uint8_t>(inside * 255.0f);
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Premultiply(static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h), 120, a);
        }
    return image;
}

struct Window {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(720u * 1260u, 0xff204020u);
    SoftCanvas canvas{pixels.data(), 720, 720, 1260};
};

// Draws the card centred at (360, 630), turned by `degrees`, scaled by `scale`.
void DrawCard(benchmark::State& state, float degrees, float scale, SoftTint tint) {
    SoftImage card = Card(120, 190);
    Window w;
    float c = std::cos(degrees * 3.14159265f / 180.0f) * scale, s = std::sin(degrees * 3.14159265f / 180.0f) * scale;
    // Image centre to window centre.
    Affine m{c, s, -s, c, 0, 0};
    Vec2 centre = m.Apply({60, 95});
    m.tx = 360 - centre.x;
    m.ty = 630 - centre.y;
    for (auto _ : state) {
        w.canvas.Draw(card, {0, 0, 120, 190}, m, tint);
        benchmark::ClobberMemory();
    }
    double px = 120.0 * 190.0 * scale * scale;
    state.counters["ns_per_px"] = benchmark::Counter(px * static_cast<double>(state.iterations()) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CanvasUprightOneToOne(benchmark::State& state) { DrawCard(state, 0, 1, {}); }
void BM_CanvasUprightTinted(benchmark::State& state) { DrawCard(state, 0, 1, {200, 180, 90, 200}); }
void BM_CanvasUprightScaled(benchmark::State& state) { DrawCard(state, 0, 1.37f, {}); }
void BM_CanvasTurned(benchmark::State& state) { DrawCard(state, 8, 1, {}); }
void BM_CanvasTurnedTinted(benchmark::State& state) { DrawCard(state, 8, 1, {200, 180, 90, 200}); }
BENCHMARK(BM_CanvasUprightOneToOne);
BENCHMARK(BM_CanvasUprightTinted);
BENCHMARK(BM_CanvasUprightScaled);
BENCHMARK(BM_CanvasTurned);
BENCHMARK(BM_CanvasTurnedTinted);

// A card file's picture shrunk to the size a hand shows it at.
void BM_CopyOfACard(benchmark::State& state) {
    SoftImage card = Card(256, 435);
    for (auto _ : state) benchmark::DoNotOptimize(Resample(card, 118, 200));
    state.counters["source_ns_per_px"] = benchmark::Counter(256.0 * 435.0 * static_cast<double>(state.iterations()) * 1e-9,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyOfACard)->Unit(benchmark::kMicrosecond);

}  // namespace
