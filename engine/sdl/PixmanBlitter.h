#pragma once
// PixmanBlitter: the draws that SoftCanvas hands to pixman (cairo's pixel library, with
// SSE2 and NEON paths) because pixman does them at least as fast as the SoftCanvas's own
// code: upright pictures, untinted or faded by an alpha, copied pixel for pixel or scaled
// with a bilinear filter, blended over the window's pixels. Coordinates are SoftCanvas's:
// window pixels x right and y down, image pixels likewise, pixel centres at half units.
#include <cstdint>
#include <memory>

#include "engine/sdl/SoftImage.h"

union pixman_image;

namespace engine {

class PixmanBlitter {
public:
    // pitch: pixels from one row to the next.
    void Attach(uint32_t* pixels, int pitch, int width, int height);

    // Image pixels [sx, sx + w) x [sy, sy + h) blended at window (dx, dy), faded by alpha.
    void Copy(const SoftImage& image, int sx, int sy, int dx, int dy, int w, int h, uint8_t alpha);

    // The image pixels [x0, x1) x [y0, y1) of a picture, clamped at their sides, sampled
    // bilinearly: window pixel (x, y) shows image point (u0 + (x + 0.5) du, v0 + (y + 0.5) dv).
    struct Sampling {
        int x0, y0, x1, y1;
        double u0, du, v0, dv;
    };
    // Blends the window pixels [x0, x1) x [y0, y1), faded by alpha.
    void Scale(const SoftImage& image, const Sampling& s, int x0, int x1, int y0, int y1, uint8_t alpha);

private:
    struct Unref {
        void operator()(pixman_image* image) const;
    };
    using Image = std::unique_ptr<pixman_image, Unref>;

    Image target_;
    const uint32_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
};

}  // namespace engine
