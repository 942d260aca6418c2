/*
 * Fills 720 by 1260 pictures with felt, blending from a centre to an edge colour by distance and
 * adding slow waves and a fine weave. It writes pixels directly, so the target must be an image
 * surface of at least that size with 32-bit pixels.
 */
#include "BackgroundPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Canvas.hpp"

namespace artgen {
namespace {

constexpr int kW = 720, kH = 1260;

struct Table {
    const char* path;
    Colour centre, edge;
};

// Felt: a smooth vignette, a gentle large-scale mottle and a fine periodic weave.
// Periodic detail (not noise) keeps the picture small once compressed.
void Felt(cairo_t* cr, const Table& t) {
    cairo_surface_t* target = cairo_get_target(cr);
    // Pending drawing must be flushed before the pixels are touched; the mark_dirty at the end
    // tells cairo they changed.
    cairo_surface_flush(target);
    std::uint8_t* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < kW; ++x) {
            const double dx = (x - kW / 2.0) / (kW * 0.62), dy = (y - kH * 0.45) / (kH * 0.6);
            const double d = std::sqrt(dx * dx + dy * dy);
            // The blend starts at distance 0.25 and is complete at 1.2; a bottom corner lies at
            // about 1.22, so it gets the pure edge colour.
            const double v = std::clamp((d - 0.25) / 0.95, 0.0, 1.0);
            double k = v * v * (3 - 2 * v);
            const double mottle = 0.5 * std::sin(x * 0.011 + std::sin(y * 0.007) * 2.0) * std::sin(y * 0.009 + 1.3) +
                                  0.5 * std::sin((x + y) * 0.005);
            k = std::clamp(k + mottle * 0.05, 0.0, 1.0);
            double weave = ((x + 2 * y) % 6 == 0 ? 1.0 : 0.0) - ((2 * x - y + 600) % 6 == 0 ? 1.0 : 0.0);
            auto channel = [&](double a, double b) {
                double c = (a + (b - a) * k) * 255.0 + weave * 2.0;
                return static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L));
            };
            row[x] = 0xFF000000u | channel(t.centre.r, t.edge.r) << 16 | channel(t.centre.g, t.edge.g) << 8 |
                     channel(t.centre.b, t.edge.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace

void BackgroundPainter::Add(Pictures& out) {
    // The closures keep references to these entries, so the table must be static to outlive this
    // call.
    static const Table tables[] = {
        {"bg/底1", Hex(0x2F8A57), Hex(0x0E3A22)},
        {"bg/底2", Hex(0x2F6DB0), Hex(0x0C2147)},
        {"bg/底3", Hex(0xB03A42), Hex(0x480D15)},
    };
    for (const Table& t : tables) out.push_back({t.path, kW, kH, [&t](cairo_t* cr) { Felt(cr, t); }, {}});
}

}  // namespace artgen
