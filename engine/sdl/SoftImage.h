#pragma once
// SoftImage: a picture held in memory for drawing without SDL's renderer — 32-bit pixels,
// alpha in the top byte, then red, green, blue, with colours premultiplied by alpha (so
// that filtering and blending need no division and leave no dark fringes). Resample makes
// a copy at another size with a good filter: each output pixel averages the source area it
// covers when shrinking, and interpolates linearly when enlarging.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

struct SoftImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // row after row, no padding
    bool opaque = false;           // every alpha is 255
    bool uniform = false;          // every pixel the same (a mask, a plain panel): it scales to itself

    bool empty() const { return width <= 0 || height <= 0; }
    size_t bytes() const { return pixels.size() * sizeof(uint32_t); }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The surface's pixels, premultiplied; empty when it cannot be converted.
SoftImage SoftImageFromSurface(SDL_Surface* surface);
SoftImage Resample(const SoftImage& source, int width, int height);

// Packs a colour with straight alpha into a premultiplied pixel.
uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine
