/*
 * Draws SoftImage pixels through pixman into a pixel buffer that the caller keeps alive. Attach
 * has to supply the buffer first; without a target, Copy and Scale return without drawing. Both
 * wrap the wanted part of the source in place, turn alpha into an optional mask and composite.
 */
#include "engine/sdl/PixmanBlitter.h"

#include <pixman.h>

namespace engine {

namespace {

// pixman reads an image's pixels through a non-const pointer but only writes the target's.
pixman_image_t* Bits(const SoftImage& image, int x0, int y0, int w, int h) {
    // The start is offset in pixels, while the stride stays that of the full image, so each row of
    // the part lands correctly.
    auto* first = const_cast<uint32_t*>(image.pixels.data()) + static_cast<size_t>(y0) * static_cast<size_t>(image.width) + x0;
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, first, image.width * 4);
}

pixman_image_t* Fade(uint8_t alpha) {
    if (alpha == 255) return nullptr;
    // Multiplying by 257 spreads 8 bits over pixman's 16: 128 becomes 32896, and 255 would become
    // 65535.
    pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    return pixman_image_create_solid_fill(&c);
}

}  // namespace

void PixmanBlitter::Unref::operator()(pixman_image* image) const { pixman_image_unref(image); }

void PixmanBlitter::Attach(uint32_t* pixels, int pitch, int width, int height) {
    if (target_ && pixels == pixels_ && pitch == pitch_ && width == width_ && height == height_) return;
    target_.reset(pixels ? pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height, pixels, pitch * 4) : nullptr);
    pixels_ = pixels;
    pitch_ = pitch;
    width_ = width;
    height_ = height;
}

void PixmanBlitter::Copy(const SoftImage& image, int sx, int sy, int dx, int dy, int w, int h, uint8_t alpha) {
    if (!target_ || w <= 0 || h <= 0) return;
    Image source(Bits(image, sx, sy, w, h)), mask(Fade(alpha));
    pixman_op_t op = image.opaque && alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(op, source.get(), mask.get(), target_.get(), 0, 0, 0, 0, dx, dy, w, h);
}

void PixmanBlitter::Scale(const SoftImage& image, const Sampling& s, int x0, int x1, int y0, int y1, uint8_t alpha) {
    if (!target_ || x1 <= x0 || y1 <= y0) return;
    Image source(Bits(image, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0)), mask(Fade(alpha));
    // pixman maps a window point to the image; the part of the image given starts at (x0, y0).
    pixman_f_transform f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = s.du;
    // With du 0.5, u0 10 and s.x0 8, window x 20 maps to 0.5 * 20 + 2 = 12 within the part, which
    // is image column 20.
    f.m[0][2] = s.u0 - s.x0;
    f.m[1][1] = s.dv;
    f.m[1][2] = s.v0 - s.y0;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(source.get(), &t);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Bilinear sampling at the border reaches outside the part; padding repeats its edge pixels
    // there instead of blending in transparency.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    pixman_op_t op = image.opaque && alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    // x0, y0 is passed as the source position too, because the transform expects window
    // coordinates.
    pixman_image_composite32(op, source.get(), mask.get(), target_.get(), x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
