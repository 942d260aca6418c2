/*
 * Makes the premultiplied ARGB pictures that are drawn elsewhere, from an SDL surface or by
 * resizing another picture. Loading also notes whether all pixels are opaque and whether all are
 * equal, and resizing carries both flags over. Resizing works one axis at a time: MakeTaps turns
 * each output position into a run of source pixels with integer weights, which are applied across
 * each source row and then down the columns.
 */
#include "engine/sdl/SoftImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The source pixels that make one output pixel along an axis, with weights summing to 1 << 14.
struct Taps {
    // No offsets into weights are stored, so a reader has to walk the outputs in order and move on
    // by count[o] each time.
    std::vector<int> first, count;
    std::vector<int32_t> weights;  // count[o] of them for each output o, in order
};

constexpr int kWeightBits = 14;

// Both sizes must be above zero; Resample checks this first.
Taps MakeTaps(int from, int to) {
    Taps t;
    t.first.resize(static_cast<size_t>(to));
    t.count.resize(static_cast<size_t>(to));
    double k = static_cast<double>(from) / static_cast<double>(to);
    std::vector<double> w;
    for (int o = 0; o < to; ++o) {
        w.clear();
        int first = 0;
        // Going from 5 pixels to 2, k is 2.5 and output 0 covers 0 to 2.5: pixels 0, 1 and 2 with
        // shares 1, 1 and 0.5. The test i < from guards against hi rounding to just past the end.
        if (k > 1.0) {
            // Shrinking: the share of each source pixel in the area the output pixel covers.
            double lo = o * k, hi = (o + 1) * k;
            first = static_cast<int>(std::floor(lo));
            for (int i = first; i < from && i < hi; ++i) w.push_back(std::min<double>(hi, i + 1) - std::max<double>(lo, i));
        } else {
            // Enlarging (or the same size): linear between the two nearest pixel centres.
            double c = (o + 0.5) * k - 0.5;
            int i0 = static_cast<int>(std::floor(c));
            double f = c - i0;
            int a = std::clamp(i0, 0, from - 1), b = std::clamp(i0 + 1, 0, from - 1);
            first = a;
            // At the borders both neighbours clamp to the same pixel, and a centre may fall
            // exactly on a pixel; one tap is enough then. From 2 pixels to 4, output 0 has c =
            // -0.25 and takes pixel 0 alone, output 1 has c = 0.25 and shares 0.75 and 0.25.
            if (a == b || f <= 0.0) {
                w.push_back(1.0);
            } else {
                w.push_back(1.0 - f);
                w.push_back(f);
            }
        }
        double sum = 0;
        for (double v : w) sum += v;
        // Integer weights whose total is exact, so that an opaque picture stays opaque.
        int32_t given = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            // The last tap takes whatever is left: shares 1, 1 and 0.5 become 6554, 6554 and 3276,
            // together 16384.
            int32_t q = i + 1 == w.size() ? (1 << kWeightBits) - given
                                          : static_cast<int32_t>(std::lround(w[i] / sum * (1 << kWeightBits)));
            t.weights.push_back(q);
            given += q;
        }
        t.first[static_cast<size_t>(o)] = first;
        t.count[static_cast<size_t>(o)] = static_cast<int>(w.size());
    }
    return t;
}

}  // namespace

// Rounds to nearest, so alpha 255 leaves a colour unchanged and no channel exceeds its alpha,
// which blending depends on. Colour 200 at alpha 128 gives 25727 / 255 = 100.
uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return static_cast<uint32_t>(a) << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
}

// Returns an empty image for a null surface or a failed conversion. The caller's surface is never
// freed here, only a converted copy.
SoftImage SoftImageFromSurface(SDL_Surface* surface) {
    SoftImage image;
    if (!surface) return image;
    bool converted = surface->format->format != SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* argb = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : surface;
    if (!argb) return image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    image.opaque = true;
    uint32_t* out = image.pixels.data();
    for (int y = 0; y < argb->h; ++y) {
        // SDL's pitch is in bytes and may include padding, so the row is found with a byte pointer
        // before it is read as pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            uint8_t a = static_cast<uint8_t>(p >> 24);
            if (a != 255) image.opaque = false;
            *out++ = a == 255 ? p : Premultiply(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), a);
        }
    }
    if (converted) SDL_FreeSurface(argb);
    // Compares premultiplied pixels, so fully transparent ones count as equal whatever colour they
    // had in the surface.
    image.uniform = !image.pixels.empty() && std::all_of(image.pixels.begin(), image.pixels.end(), [&](uint32_t p) { return p == image.pixels[0]; });
    return image;
}

SoftImage Resample(const SoftImage& source, int width, int height) {
    SoftImage out;
    if (source.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    // Both flags survive because the weights of each output add up to exactly one: equal source
    // pixels, or equal alphas of 255, come out unchanged.
    out.opaque = source.opaque;
    out.uniform = source.uniform;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (width == source.width && height == source.height) {
        out.pixels = source.pixels;
        return out;
    }
    Taps across = MakeTaps(source.width, width), down = MakeTaps(source.height, height);

    // Across first, into four 16-bit channels a pixel (8 fractional bits kept).
    std::vector<uint16_t> mid(static_cast<size_t>(width) * static_cast<size_t>(source.height) * 4);
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* row = &source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width)];
        uint16_t* m = &mid[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        // Each source row uses the same weights, so the pointer starts again here and the inner
        // loop advances it across the row.
        const int32_t* w = across.weights.data();
        for (int x = 0; x < width; ++x) {
            int32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
            const uint32_t* p = row + across.first[static_cast<size_t>(x)];
            for (int i = 0, n = across.count[static_cast<size_t>(x)]; i < n; ++i, ++w) {
                uint32_t v = p[i];
                c0 += static_cast<int32_t>(v >> 24) * *w;
                c1 += static_cast<int32_t>((v >> 16) & 0xff) * *w;
                c2 += static_cast<int32_t>((v >> 8) & 0xff) * *w;
                c3 += static_cast<int32_t>(v & 0xff) * *w;
            }
            // Dropping 6 of the 14 weight bits leaves 8 fractional bits; the largest value, 255 *
            // 16384 >> 6 = 65280, still fits 16 bits.
            constexpr int shift = kWeightBits - 8;
            m[0] = static_cast<uint16_t>(c0 >> shift);
            m[1] = static_cast<uint16_t>(c1 >> shift);
            m[2] = static_cast<uint16_t>(c2 >> shift);
            m[3] = static_cast<uint16_t>(c3 >> shift);
            m += 4;
        }
    }
    // Then down, rounding back to 8 bits.
    const int32_t* w = down.weights.data();
    // Whole rows are added into one accumulator, which reads mid in memory order. The largest sum,
    // 65280 * 16384, is about 1.07 billion and fits int32_t.
    std::vector<int32_t> acc(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int i = 0, n = down.count[static_cast<size_t>(y)]; i < n; ++i, ++w) {
            const uint16_t* m = &mid[static_cast<size_t>(down.first[static_cast<size_t>(y)] + i) * static_cast<size_t>(width) * 4];
            int32_t k = *w;
            for (size_t j = 0; j < acc.size(); ++j) acc[j] += static_cast<int32_t>(m[j]) * k;
        }
        uint32_t* o = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
        // Removes the 14 weight bits and the 8 fractional bits together; half makes this the only
        // step that rounds to nearest.
        constexpr int shift = kWeightBits + 8;
        constexpr int32_t half = 1 << (shift - 1);
        for (int x = 0; x < width; ++x) {
            const int32_t* c = &acc[static_cast<size_t>(x) * 4];
            o[x] = static_cast<uint32_t>((c[0] + half) >> shift) << 24 | static_cast<uint32_t>((c[1] + half) >> shift) << 16 |
                   static_cast<uint32_t>((c[2] + half) >> shift) << 8 | static_cast<uint32_t>((c[3] + half) >> shift);
        }
    }
    return out;
}

}  // namespace engine
