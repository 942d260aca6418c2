// Cost of the SoftCanvas's ways of drawing a card-sized picture into a 720 x 1260 window,
// per window pixel written (counter ns_per_px), with either blitter (/own:0 the library
// where the canvas uses it, /own:1 the canvas's own code for every draw); of a panel-sized
// stretch of rows of one colour and of a window-sized mask; of pixman alone on the draws
// the canvas keeps for its own code (turned, colour-tinted — pixman's one-pass tint has
// another meaning, so these are the most it could do — and a mask's fill); and of making a
// scaled copy of a card.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BlitterArgs.h"
#include "engine/sdl/SoftCanvas.h"
#include "engine/sdl/SoftImage.h"

using namespace engine;
using benchtable::BlitterArgs;
using benchtable::BlitterOf;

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

// From the card's pixels to the window: centred at (360, 630), turned by `degrees`, scaled
// by `scaleX` across (negative: mirrored) and `scale` down.
Affine CardToWindow(float degrees, float scale, float scaleX) {
    float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    Affine m{c * scaleX, s * scaleX, -s * scale, c * scale, 0, 0};
    Vec2 centre = m.Apply({60, 95});
    m.tx = 360 - centre.x;
    m.ty = 630 - centre.y;
    return m;
}

void PerPixel(benchmark::State& state, double pixels) {
    state.counters["ns_per_px"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DrawCard(benchmark::State& state, float degrees, float scale, SoftTint tint, float scaleX = 0) {
    if (scaleX == 0) scaleX = scale;
    SoftImage card = Card(120, 190);
    Window w;
    w.canvas.SetBlitter(BlitterOf(state));
    Affine m = CardToWindow(degrees, scale, scaleX);
    for (auto _ : state) {
        w.canvas.Draw(card, {0, 0, 120, 190}, m, tint);
        benchmark::ClobberMemory();
    }
    PerPixel(state, 120.0 * 190.0 * std::fabs(scale * scaleX));
}

constexpr SoftTint kFaded{255, 255, 255, 200}, kTinted{200, 180, 90, 200};

void BM_CanvasUprightOneToOne(benchmark::State& state) { DrawCard(state, 0, 1, {}); }
void BM_CanvasUprightFaded(benchmark::State& state) { DrawCard(state, 0, 1, kFaded); }
void BM_CanvasUprightTinted(benchmark::State& state) { DrawCard(state, 0, 1, kTinted); }
void BM_CanvasUprightScaled(benchmark::State& state) { DrawCard(state, 0, 1.37f, {}); }
void BM_CanvasUprightScaledFaded(benchmark::State& state) { DrawCard(state, 0, 1.37f, kFaded); }
void BM_CanvasUprightScaledTinted(benchmark::State& state) { DrawCard(state, 0, 1.37f, kTinted); }
void BM_CanvasUprightShrunk(benchmark::State& state) { DrawCard(state, 0, 0.63f, {}); }
void BM_CanvasUprightMirrored(benchmark::State& state) { DrawCard(state, 0, 0.63f, {}, -0.63f); }
void BM_CanvasTurned(benchmark::State& state) { DrawCard(state, 8, 1, {}); }
void BM_CanvasTurnedTinted(benchmark::State& state) { DrawCard(state, 8, 1, kTinted); }
BENCHMARK(BM_CanvasUprightOneToOne)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightFaded)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightTinted)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightScaled)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightScaledFaded)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightScaledTinted)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightShrunk)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasUprightMirrored)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasTurned)->Apply(BlitterArgs);
BENCHMARK(BM_CanvasTurnedTinted)->Apply(BlitterArgs);

// The middle of a panel: 32 rows of one colour each, a vertical shade, stretched to 600 x
// 780 and faded, as a results panel draws it.
void BM_CanvasPlainRowsStretched(benchmark::State& state) {
    SoftImage shade;
    shade.width = shade.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) shade.pixels.push_back(Premultiply(30, static_cast<uint8_t>(40 + y), 60, 235));
    Window w;
    w.canvas.SetBlitter(BlitterOf(state));
    Affine m{600.0f / 32, 0, 0, 780.0f / 32, 60, 240};
    for (auto _ : state) {
        w.canvas.Draw(shade, {0, 0, 32, 32}, m, kFaded);
        benchmark::ClobberMemory();
    }
    PerPixel(state, 600.0 * 780.0);
}
BENCHMARK(BM_CanvasPlainRowsStretched)->Apply(BlitterArgs);

// A panel's mask: a picture of one colour stretched over the whole window, black at 55 %.
void BM_CanvasMask(benchmark::State& state) {
    SoftImage white;
    white.width = white.height = 16;
    white.pixels.assign(256, 0xffffffffu);
    white.opaque = white.uniform = true;
    Window w;
    w.canvas.SetBlitter(BlitterOf(state));
    Affine m{1440.0f / 16, 0, 0, 2520.0f / 16, -360, -630};
    for (auto _ : state) {
        w.canvas.Draw(white, {0, 0, 16, 16}, m, {0, 0, 0, 140});
        benchmark::ClobberMemory();
    }
    PerPixel(state, 720.0 * 1260.0);
}
BENCHMARK(BM_CanvasMask)->Apply(BlitterArgs);

// The same mask through pixman: a solid colour composited over the window.
void BM_PixmanMask(benchmark::State& state) {
    Window w;
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 720, 1260, w.pixels.data(), 720 * 4);
    pixman_color_t black{0, 0, 0, 140 * 257};
    pixman_image_t* solid = pixman_image_create_solid_fill(&black);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, target, 0, 0, 0, 0, 0, 0, 720, 1260);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(solid);
    pixman_image_unref(target);
    PerPixel(state, 720.0 * 1260.0);
}
BENCHMARK(BM_PixmanMask);

// pixman alone, bilinear, on the card the canvas benchmarks draw turned or tinted: turned
// with transparency beyond its sides (the canvas's smoothed edges), tinted through a
// component-alpha mask.
void PixmanCard(benchmark::State& state, float degrees, float scale, SoftTint tint) {
    SoftImage card = Card(120, 190);
    Window w;
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 720, 1260, w.pixels.data(), 720 * 4);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 120, 190, card.pixels.data(), 120 * 4);
    Affine inverse = CardToWindow(degrees, scale, scale).Inverse();
    pixman_f_transform f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = inverse.a, f.m[0][1] = inverse.c, f.m[0][2] = inverse.tx;
    f.m[1][0] = inverse.b, f.m[1][1] = inverse.d, f.m[1][2] = inverse.ty;
    if (degrees != 0 || scale != 1) {  // (else pixman takes its untransformed paths)
        pixman_transform t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(source, &t);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_set_repeat(source, degrees != 0 ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD);
    pixman_image_t* mask = nullptr;
    if (!tint.white()) {
        auto c = [&](uint8_t v) { return static_cast<uint16_t>((v * tint.a + 127) / 255 * 257); };
        pixman_color_t colour{c(tint.r), c(tint.g), c(tint.b), static_cast<uint16_t>(tint.a * 257)};
        mask = pixman_image_create_solid_fill(&colour);
        pixman_image_set_component_alpha(mask, 1);
    }
    // The window box the card covers (and the half pixel beyond a turned card's sides).
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, out = degrees != 0 ? 0.5f : 0.0f;
    for (Vec2 corner : {Vec2{-out, -out}, Vec2{120 + out, -out}, Vec2{-out, 190 + out}, Vec2{120 + out, 190 + out}}) {
        Vec2 p = CardToWindow(degrees, scale, scale).Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    int bx = static_cast<int>(std::floor(x0)), by = static_cast<int>(std::floor(y0));
    int bw = static_cast<int>(std::ceil(x1)) - bx, bh = static_cast<int>(std::ceil(y1)) - by;
    bool transformed = degrees != 0 || scale != 1;
    int sx = transformed ? bx : 0, sy = transformed ? by : 0;  // an untransformed picture starts at its own origin
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, sx, sy, 0, 0, bx, by, bw, bh);
        benchmark::ClobberMemory();
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(source);
    pixman_image_unref(target);
    PerPixel(state, 120.0 * 190.0 * scale * scale);
}
void BM_PixmanTurned(benchmark::State& state) { PixmanCard(state, 8, 1, {}); }
void BM_PixmanTurnedTinted(benchmark::State& state) { PixmanCard(state, 8, 1, kTinted); }
void BM_PixmanUprightTinted(benchmark::State& state) { PixmanCard(state, 0, 1, kTinted); }
void BM_PixmanUprightScaledTinted(benchmark::State& state) { PixmanCard(state, 0, 1.37f, kTinted); }
BENCHMARK(BM_PixmanTurned);
BENCHMARK(BM_PixmanTurnedTinted);
BENCHMARK(BM_PixmanUprightTinted);
BENCHMARK(BM_PixmanUprightScaledTinted);

// A card file's picture shrunk to the size a hand shows it at.
void BM_CopyOfACard(benchmark::State& state) {
    SoftImage card = Card(256, 435);
    for (auto _ : state) benchmark::DoNotOptimize(Resample(card, 118, 200));
    state.counters["source_ns_per_px"] = benchmark::Counter(256.0 * 435.0 * static_cast<double>(state.iterations()) * 1e-9,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyOfACard)->Unit(benchmark::kMicrosecond);

}  // namespace
