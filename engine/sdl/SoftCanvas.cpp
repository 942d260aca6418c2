/*
 * Draws premultiplied 32-bit pictures through an affine map into a pixel buffer it does not own.
 * Draw sends near-upright maps to DrawUpright and others to DrawTurned; DrawUpright copies when
 * region and target sizes match and otherwise hands a clipped Stretch to DrawScaled. Apart from
 * what goes to pixman, rows are cut into spans, and a span function compiled for one Shade tints,
 * blends and stores them. The axis tables and plain-row flags belong to the canvas and are
 * overwritten by scaled draws, so one canvas must not run two draws at once. Until Attach supplies
 * pixels, width and height are 0 and everything is clipped away.
 */
#include "engine/sdl/SoftCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Pixel arithmetic on two channels at once: red and blue, then alpha and green, each in a
// 16-bit lane. Weights and factors run from 0 to 256.
constexpr uint32_t kLanes = 0x00ff00ff;

// A lane holds at most 255 * 256 = 65280, so nothing carries into its neighbour. The alpha and
// green products already have their result in the upper byte of each lane, which is where those
// channels belong, so they are masked but not shifted back. A channel of 200 with k = 129 gives
// 25800 >> 8 = 100.
inline uint32_t Scale(uint32_t p, uint32_t k) {
    return (((p & kLanes) * k >> 8) & kLanes) | (((p >> 8) & kLanes) * k & ~kLanes);
}

// The two weights add up to 256, so a lane's sum cannot pass 65280 either. Lerping a pixel with
// itself gives back exactly that pixel for any weight, which DrawScaled relies on when it replaces
// filtering by a fill.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
    uint32_t v = 256 - w;
    return ((((p & kLanes) * v + (q & kLanes) * w) >> 8) & kLanes) | ((((p >> 8) & kLanes) * v + ((q >> 8) & kLanes) * w) & ~kLanes);
}

// Both lerps across come before the one down, and each drops its fraction. Filter must keep this
// order and truncation to produce the same pixels.
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy) {
    return Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
}

// Premultiplied source over destination. No channel can overflow: a premultiplied channel
// is at most its alpha, and the destination is scaled by what the alpha leaves.
inline uint32_t Over(uint32_t s, uint32_t d) {
    // Adding a >> 7 stretches 0..255 to 0..256, so alpha 255 keeps nothing of the destination and
    // alpha 0 keeps all of it. With a = 128 the destination factor is 256 - 129 = 127.
    uint32_t a = s >> 24;
    return s + Scale(d, 256 - (a + (a >> 7)));
}

// The shortcuts give what Over would give: at alpha 255 the destination is scaled by 0, and at
// alpha 0 a premultiplied pixel is all zero and adds nothing. They only save reading or writing
// the window.
inline void Put(uint32_t* d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255)
        *d = s;
    else if (a != 0)
        *d = Over(s, *d);
}

inline uint32_t Unit(uint32_t v) { return v + (v >> 7); }  // 0..255 to 0..256

// None needs no multiplication, Alpha one factor for all four channels, Colour a factor of its own
// for each.
enum class Shade { None, Alpha, Colour };

// The tint as factors on premultiplied channels.
struct Factors {
    uint32_t a, r, g, b;
    // The pixels are premultiplied, so fading has to darken the colour channels too: their factors
    // are tint colour times tint alpha. Red 128 at alpha 128 gives (16384 + 127) / 255 = 64. No
    // colour factor exceeds the alpha factor, which keeps every channel at or below its alpha, as
    // Over requires.
    explicit Factors(SoftTint t)
        : a(Unit(t.a)),
          r(Unit((t.r * t.a + 127u) / 255u)),
          g(Unit((t.g * t.a + 127u) / 255u)),
          b(Unit((t.b * t.a + 127u) / 255u)) {}
};

template <Shade S>
inline uint32_t Apply(uint32_t p, const Factors& f) {
    if constexpr (S == Shade::None) {
        return p;
    } else if constexpr (S == Shade::Alpha) {
        return Scale(p, f.a);
    } else {
        // The factors differ by channel, so the two-lane trick of Scale does not fit and each
        // channel is multiplied alone, with the same truncation.
        return ((p >> 24) * f.a >> 8) << 24 | (((p >> 16) & 0xff) * f.r >> 8) << 16 | (((p >> 8) & 0xff) * f.g >> 8) << 8 |
               ((p & 0xff) * f.b >> 8);
    }
}

Shade ShadeOf(SoftTint t) { return t.white() ? (t.a == 255 ? Shade::None : Shade::Alpha) : Shade::Colour; }

// Calls draw with the shade as a constant its spans are compiled for.
template <class Draw>
void ByShade(Shade shade, Draw draw) {
    // The tag carries the shade in its type, so S() inside a caller's lambda is a constant
    // expression and can be a template argument. The choice is thus made once a span and not once
    // a pixel.
    if (shade == Shade::None)
        draw(std::integral_constant<Shade, Shade::None>{});
    else if (shade == Shade::Alpha)
        draw(std::integral_constant<Shade, Shade::Alpha>{});
    else
        draw(std::integral_constant<Shade, Shade::Colour>{});
}

// A filtered pixel on its way to the window. With SSE2 it stays in a register, a channel in
// each of the four low 16-bit lanes, through tint and blend; the arithmetic is the same as
// Bilinear, Apply and Over, so both ways give the same pixels.
#if defined(__SSE2__)
using Sample = __m128i;

// From the lowest lane up the order is blue, green, red, alpha; Blend looks for alpha in lane 3.
inline Sample Widen(uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128()); }

// Four pixels side by side in two rows (r0[0], r0[1] above r1[0], r1[1]); each channel of a
// left pixel is put beside the same channel of its right neighbour, so that one multiply-add
// does a whole lerp.
inline Sample Filter(const uint32_t* r0, const uint32_t* r1, uint32_t wx, uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    // This loads eight bytes from each row, so both r0[1] and r1[1] must be readable. Callers come
    // here only when the right neighbour exists and use Bilinear otherwise.
    __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
    t = _mm_unpacklo_epi16(t, _mm_srli_si128(t, 8));
    b = _mm_unpacklo_epi16(b, _mm_srli_si128(b, 8));
    // Each 32-bit element holds the left weight in its low half and the right weight in its high
    // half, matching the left-right pairs made above.
    __m128i across = _mm_set1_epi32(static_cast<int>(wx << 16 | (256 - wx)));
    __m128i top = _mm_srli_epi32(_mm_madd_epi16(t, across), 8), bottom = _mm_srli_epi32(_mm_madd_epi16(b, across), 8);
    // The values are at most 255, so the signed packing changes none of them. Interleaving puts
    // each top channel beside its bottom one, ready for the same multiply-add downwards.
    __m128i both = _mm_unpacklo_epi16(_mm_packs_epi32(top, top), _mm_packs_epi32(bottom, bottom));
    __m128i down = _mm_set1_epi32(static_cast<int>(wy << 16 | (256 - wy)));
    __m128i v = _mm_srli_epi32(_mm_madd_epi16(both, down), 8);
    return _mm_packs_epi32(v, v);
}

// Built once a span, so that the factors are loaded into a register once and reused for each
// pixel.
template <Shade S>
struct Blend {
    __m128i factors;
    explicit Blend(const Factors& f)
        : factors(_mm_set_epi16(0, 0, 0, 0, static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g),
                                static_cast<short>(f.b))) {}
    void operator()(uint32_t* d, Sample v) const {
        // A product reaches at most 255 * 256 = 65280, which fits 16 bits only as unsigned: the
        // low half of the multiplication and a logical shift are therefore right, an arithmetic
        // shift would not be.
        if constexpr (S != Shade::None) v = _mm_srli_epi16(_mm_mullo_epi16(v, factors), 8);
        // Most of a card is opaque: the window pixel under it need not be read.
        if (_mm_extract_epi16(v, 3) == 255) {
            *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
            return;
        }
        // Alpha is copied into all four lanes so that one subtraction yields the destination
        // factor for every channel, by the formula of Over.
        __m128i a = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
        __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
        __m128i dst = Widen(*d);
        v = _mm_add_epi16(v, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
        *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    }
};
#else
using Sample = uint32_t;

inline Sample Widen(uint32_t p) { return p; }

inline Sample Filter(const uint32_t* r0, const uint32_t* r1, uint32_t wx, uint32_t wy) {
    return Bilinear(r0[0], r0[1], r1[0], r1[1], wx, wy);
}

// Keeps the interface of the SSE2 version, so the span functions are written once for both.
template <Shade S>
struct Blend {
    Factors factors;
    explicit Blend(const Factors& f) : factors(f) {}
    void operator()(uint32_t* d, Sample v) const { Put(d, Apply<S>(v, factors)); }
};
#endif

// The vector loop takes whole groups of four and the scalar loop the rest: for n = 10 it does 8
// pixels in two steps and leaves 2 to Put. Without SSE2 i stays 0 and the scalar loop does
// everything.
template <Shade S>
void CopySpan(const uint32_t* s, uint32_t* d, int n, const Factors& f) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step, each channel in a 16-bit lane; the same arithmetic as Apply and
    // Over, so both give the same pixels.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    const auto fa = static_cast<short>(f.a), fr = static_cast<short>(f.r), fg = static_cast<short>(f.g), fb = static_cast<short>(f.b);
    const __m128i factors = _mm_set_epi16(fa, fr, fg, fb, fa, fr, fg, fb);
    auto over = [&](__m128i src, __m128i dst) {
        if constexpr (S != Shade::None) src = _mm_srli_epi16(_mm_mullo_epi16(src, factors), 8);
        // Each half register holds two pixels, so alpha is spread separately within the low and
        // the high four lanes.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
        return _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
    };
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = over(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        __m128i hi = over(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        // The low pair is packed first, which restores the original pixel order. The sums stay
        // within 255, so saturation alters nothing.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) Put(d + i, Apply<S>(s[i], f));
}

// n window pixels under one premultiplied colour, tinted: the arithmetic of CopySpan.
template <Shade S>
void FillSpan(uint32_t* d, int n, uint32_t colour, const Factors& f) {
    // The tint is applied once, before the loop, as every pixel gets the same source. The early
    // exits are those of Put, taken for the whole span.
    uint32_t s = Apply<S>(colour, f), a = s >> 24;
    if (a == 255) {
        std::fill_n(d, n, s);
        return;
    }
    if (a == 0) return;
    uint32_t keep = 256 - (a + (a >> 7));
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(keep));
    // Four copies of the colour are widened to two, which serve both the lo and the hi half below.
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
    for (; i + 4 <= n; i += 4) {
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), k), 8));
        __m128i hi = _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), k), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = s + Scale(d[i], keep);
}

// Window rows [y0, y1) of an upright scaled draw whose window rows start at row0 of the axes.
template <Shade S>
void ScaledSpans(const SoftImage& image, const SoftCanvas::Axis& columns, const SoftCanvas::Axis& rows, uint32_t* pixels,
                 int pitch, int x0, int x1, int row0, int y0, int y1, const Factors& f) {
    // The column table counts from x0 and the row table from row0, which may lie above y0 when a
    // draw is split into runs of rows. Hence k is y - row0, while i starts at 0.
    const uint32_t* src = image.pixels.data();
    auto w = static_cast<size_t>(image.width);
    int n = x1 - x0;
    Blend<S> blend(f);
    for (int y = y0; y < y1; ++y) {
        auto k = static_cast<size_t>(y - row0);
        const uint32_t* r0 = src + static_cast<size_t>(rows.first[k]) * w;
        // When clamping makes both rows the same, r1 equals r0 and the lerp down changes nothing,
        // so rows need no special case.
        const uint32_t* r1 = src + static_cast<size_t>(rows.second[k]) * w;
        auto wy = static_cast<uint32_t>(rows.weight[k]);
        uint32_t* d = pixels + static_cast<std::ptrdiff_t>(y) * pitch + x0;
        for (int i = 0; i < n; ++i) {
            int a = columns.first[static_cast<size_t>(i)], b = columns.second[static_cast<size_t>(i)];
            auto wx = static_cast<uint32_t>(columns.weight[static_cast<size_t>(i)]);
            // At the last column the right neighbour is the pixel itself.
            blend(d + i, b == a + 1 ? Filter(r0 + a, r1 + a, wx, wy) : Widen(Bilinear(r0[a], r0[b], r1[a], r1[b], wx, wy)));
        }
    }
}

// Narrows [lo, hi) to the x for which from <= k * x + c < to.
void Limit(float k, float c, float from, float to, float& lo, float& hi) {
    // The expression barely changes with x here and dividing by k would blow up. Either the whole
    // range passes or none of it, and hi = lo makes it empty.
    if (std::fabs(k) < 1e-9f) {
        if (c < from || c >= to) hi = lo;
        return;
    }
    float a = (from - c) / k, b = (to - c) / k;
    // A negative k turns the bounds round: k = -2, c = 10 and a target of 0 to 4 give 5 and 3, so
    // x runs from 3 to 5. The caller must expect lo above hi when nothing is left.
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

struct TexelBox {
    int x0, y0, x1, y1;  // image pixels the region reads, [x0, x1) x [y0, y1)
    SoftEdges outer;
    // A pixel outside the box: transparent beyond an outer edge, the nearest inside otherwise.
    uint32_t Fetch(const SoftImage& image, int i, int j) const {
        // A position beyond any outer edge is transparent, even if it is beyond an inner edge on
        // the other axis. Zero is transparent in premultiplied form, so filtering against it fades
        // colour and alpha together and leaves no dark fringe.
        if (i < x0) {
            if (outer.left) return 0;
            i = x0;
        } else if (i >= x1) {
            if (outer.right) return 0;
            i = x1 - 1;
        }
        if (j < y0) {
            if (outer.top) return 0;
            j = y0;
        } else if (j >= y1) {
            if (outer.bottom) return 0;
            j = y1 - 1;
        }
        return image.At(i, j);
    }
};

// u and v are image positions in 16.16 fixed point, already moved back by half a pixel, and du and
// dv their change for one window pixel to the right.
template <Shade S>
void TurnedSpan(const SoftImage& image, const TexelBox& box, uint32_t* d, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                const Factors& f) {
    const uint32_t* src = image.pixels.data();
    auto w = static_cast<std::ptrdiff_t>(image.width);
    Blend<S> blend(f);
    // Pixels whose four neighbours all lie inside the box.
    const int x0 = box.x0, y0 = box.y0, x1 = box.x1 - 1, y1 = box.y1 - 1;
    for (int x = 0; x < n; ++x, u += du, v += dv) {
        // The shift rounds towards minus infinity, which positions left of or above the image
        // need: -0.25 is -16384, giving pixel -1 and weight 192, three quarters of the way to
        // pixel 0.
        int i = u >> 16, j = v >> 16;
        auto wx = static_cast<uint32_t>((u >> 8) & 0xff), wy = static_cast<uint32_t>((v >> 8) & 0xff);
        if (i >= x0 && i < x1 && j >= y0 && j < y1) {
            const uint32_t* r0 = src + j * w + i;
            blend(d + x, Filter(r0, r0 + w, wx, wy));
        } else {
            blend(d + x, Widen(Bilinear(box.Fetch(image, i, j), box.Fetch(image, i + 1, j), box.Fetch(image, i, j + 1),
                                        box.Fetch(image, i + 1, j + 1), wx, wy)));
        }
    }
}

// The result has to fit 32 bits, so v must stay within about 32767 either way.
int32_t Fixed(float v) { return static_cast<int32_t>(std::lround(v * 65536.0f)); }

}  // namespace

// Takes the pixel centre into image space, then subtracts half a pixel so that whole values of t
// fall on image pixel centres. Stretching 2 pixels to 4 has step 0.5: x = 0 gives t = -0.25,
// clamped to pixel 0 twice; x = 1 gives t = 0.25, pixels 0 and 1 with weight 64. hi must be
// greater than lo.
void SoftCanvas::Axis::Build(int from, int to, int origin, float start, float step, int lo, int hi) {
    auto n = static_cast<size_t>(to - from);
    first.resize(n);
    second.resize(n);
    weight.resize(n);
    for (int x = from; x < to; ++x) {
        float t = start + (static_cast<float>(x - origin) + 0.5f) * step - 0.5f;
        float fl = std::floor(t);
        int i = static_cast<int>(fl);
        auto k = static_cast<size_t>(x - from);
        // A t just below a whole number can make the difference round to 1 and the weight to 256,
        // which Lerp accepts.
        weight[k] = static_cast<int32_t>((t - fl) * 256.0f);
        first[k] = std::clamp(i, lo, hi - 1);
        second[k] = std::clamp(i + 1, lo, hi - 1);
    }
}

SoftCanvas::SoftCanvas(uint32_t* pixels, int pitch, int width, int height) { Attach(pixels, pitch, width, height); }

void SoftCanvas::Attach(uint32_t* pixels, int pitch, int width, int height) {
    // One scaled draw may mix pixman runs with fills written through pixels_, so both must always
    // describe the same buffer.
    pixman_.Attach(pixels, pitch, width, height);
    pixels_ = pixels;
    pitch_ = pitch;
    width_ = width;
    height_ = height;
}

// Overwrites without blending. It goes row by row because pitch may be larger than the width, and
// what lies between rows is not touched.
void SoftCanvas::Fill(uint32_t pixel) {
    for (int y = 0; y < height_; ++y) std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_, width_, pixel);
}

void SoftCanvas::Draw(const SoftImage& image, const Region& region, const Affine& m, SoftTint tint, SoftEdges outer) {
    // The negated comparisons also turn away a region with a NaN coordinate.
    if (image.empty() || tint.a == 0 || !(region.x1 > region.x0) || !(region.y1 > region.y0)) return;
    // The tolerance is relative to the largest entry, so the scale of the picture does not affect
    // the choice. A half turn has only negative a and d and counts as upright with both axes
    // mirrored; a quarter turn lives in b and c and goes to DrawTurned.
    float scale = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
    // Within a hundredth of a degree of upright, as SDL's path decides.
    if (std::fabs(m.b) <= 2e-4f * scale && std::fabs(m.c) <= 2e-4f * scale)
        DrawUpright(image, region, m, tint, outer);
    else
        DrawTurned(image, region, m, tint, outer);
}

void SoftCanvas::DrawUpright(const SoftImage& image, const Region& region, const Affine& m, SoftTint tint, SoftEdges outer) {
    float X0 = m.a * region.x0 + m.tx, X1 = m.a * region.x1 + m.tx;
    float Y0 = m.d * region.y0 + m.ty, Y1 = m.d * region.y1 + m.ty;
    bool flipX = X1 < X0, flipY = Y1 < Y0;
    if (flipX) std::swap(X0, X1);
    if (flipY) std::swap(Y0, Y1);
    // Halves always go up, also below zero (-0.5 becomes 0, where lround gives -1), so a shared
    // edge rounds alike wherever the picture lies.
    auto snap = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    int dx0 = snap(X0), dx1 = snap(X1), dy0 = snap(Y0), dy1 = snap(Y1);
    // An axis from 10.4 to 20.6 would snap to 10 and 21, 11 pixels; its length of 10.2 rounds to
    // 10, so the end becomes 20. A piece with an inner side keeps both snapped edges instead.
    if (outer.left && outer.right) dx1 = dx0 + static_cast<int>(std::lround(X1 - X0));
    if (outer.top && outer.bottom) dy1 = dy0 + static_cast<int>(std::lround(Y1 - Y0));
    if (dx1 <= dx0 || dy1 <= dy0) return;
    // Only the c values are clipped. dx0 and dy0 stay as the origin of sampling, so a picture
    // partly outside the window does not shift.
    int cx0 = std::max(dx0, 0), cx1 = std::min(dx1, width_), cy0 = std::max(dy0, 0), cy1 = std::min(dy1, height_);
    if (cx1 <= cx0 || cy1 <= cy0) return;

    // Leaves at least one image pixel on each axis, even for a region wholly outside the image,
    // which is what Axis::Build needs for its clamping.
    int tx0 = std::clamp(static_cast<int>(std::floor(region.x0)), 0, image.width - 1);
    int tx1 = std::clamp(static_cast<int>(std::ceil(region.x1)), tx0 + 1, image.width);
    int ty0 = std::clamp(static_cast<int>(std::floor(region.y0)), 0, image.height - 1);
    int ty1 = std::clamp(static_cast<int>(std::ceil(region.y1)), ty0 + 1, image.height);
    float rw = region.x1 - region.x0, rh = region.y1 - region.y0;
    Factors f(tint);
    Shade shade = ShadeOf(tint);

    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    // The copy below indexes the image without clamping, so the region must start on whole pixels
    // and lie inside the image, besides having the target's size and no mirroring.
    bool oneToOne = !flipX && !flipY && std::fabs(rw - static_cast<float>(dx1 - dx0)) < 1e-3f &&
                    std::fabs(rh - static_cast<float>(dy1 - dy0)) < 1e-3f && whole(region.x0) && whole(region.y0) &&
                    std::lround(region.x0) >= 0 && std::lround(region.y0) >= 0 &&
                    std::lround(region.x1) <= image.width && std::lround(region.y1) <= image.height;
    bool library = blitter_ == Blitter::Library && shade != Shade::Colour;
    if (oneToOne) {
        // Skips the image pixels that were clipped: region.x0 = 8 with dx0 = -3 and cx0 = 0 starts
        // at 8 + 3 + 0 = 11.
        int sx = static_cast<int>(std::lround(region.x0)) - dx0 + cx0, sy = static_cast<int>(std::lround(region.y0)) - dy0 + cy0;
        int n = cx1 - cx0;
        if (library && !(shade == Shade::None && image.opaque)) {
            pixman_.Copy(image, sx, sy, cx0, cy0, n, cy1 - cy0, tint.a);
            return;
        }
        for (int y = cy0; y < cy1; ++y) {
            const uint32_t* s = &image.pixels[static_cast<size_t>(sy + y - cy0) * static_cast<size_t>(image.width) + static_cast<size_t>(sx)];
            uint32_t* d = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + cx0;
            if (shade == Shade::None && image.opaque)
                std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
            else
                ByShade(shade, [&](auto S) { CopySpan<S()>(s, d, n, f); });
        }
        return;
    }

    // Window pixel x samples the image at start + (x - dx0 + 0.5) * step; a mirrored axis
    // runs from the region's far side backwards.
    float stepX = rw / static_cast<float>(dx1 - dx0), stepY = rh / static_cast<float>(dy1 - dy0);
    // Mirroring starts at the far edge with a negative step: a region 0 to 4 on 4 pixels samples
    // 3.5 first, the centre of pixel 3.
    Stretch st{cx0, cx1, cy0, cy1, dx0, dy0, flipX ? region.x1 : region.x0, flipX ? -stepX : stepX,
               flipY ? region.y1 : region.y0, flipY ? -stepY : stepY, tx0, tx1, ty0, ty1};
    DrawScaled(image, st, tint, library);
}

void SoftCanvas::DrawScaled(const SoftImage& image, const Stretch& st, SoftTint tint, bool library) {
    Factors f(tint);
    Shade shade = ShadeOf(tint);
    rows_.Build(st.y0, st.y1, st.originY, st.startY, st.stepY, st.ty0, st.ty1);
    // A window row between two image rows of one colour each is of one colour: a fill.
    plainRows_.resize(static_cast<size_t>(st.ty1 - st.ty0));
    // Only the columns the region reads are compared, so a row may count as plain although the
    // rest of the picture's row differs.
    for (int j = st.ty0; j < st.ty1; ++j) {
        const uint32_t* row = &image.pixels[static_cast<size_t>(j) * static_cast<size_t>(image.width)];
        plainRows_[static_cast<size_t>(j - st.ty0)] =
            image.uniform || std::all_of(row + st.tx0, row + st.tx1, [&](uint32_t p) { return p == row[st.tx0]; });
    }
    auto plain = [&](int y) {
        auto k = static_cast<size_t>(y - st.y0);
        return plainRows_[static_cast<size_t>(rows_.first[k] - st.ty0)] && plainRows_[static_cast<size_t>(rows_.second[k] - st.ty0)];
    };
    bool columnsBuilt = false;
    // Splits the window rows into the longest runs that are all plain or all not, so that pixman
    // or ScaledSpans gets many rows in one call. The loop body sets end before the step reads it.
    for (int y = st.y0, end; y < st.y1; y = end) {
        bool flat = plain(y);
        for (end = y + 1; end < st.y1 && plain(end) == flat;) ++end;
        if (flat) {
            for (int r = y; r < end; ++r) {
                auto k = static_cast<size_t>(r - st.y0);
                // The two rows may differ in colour from each other, hence the lerp down. Any
                // column would do, and tx0 is always within the region.
                uint32_t colour = Lerp(image.At(st.tx0, rows_.first[k]), image.At(st.tx0, rows_.second[k]),
                                       static_cast<uint32_t>(rows_.weight[k]));
                uint32_t* d = pixels_ + static_cast<std::ptrdiff_t>(r) * pitch_ + st.x0;
                ByShade(shade, [&](auto S) { FillSpan<S()>(d, st.x1 - st.x0, colour, f); });
            }
        } else if (library) {
            // Start is moved to window coordinate 0: origin 10, start 0 and step 0.5 give -5, and
            // pixel 10 still samples -5 + 10.5 * 0.5 = 0.25.
            PixmanBlitter::Sampling sampling{st.tx0, st.ty0, st.tx1, st.ty1, st.startX - static_cast<float>(st.originX) * st.stepX,
                                             st.stepX, st.startY - static_cast<float>(st.originY) * st.stepY, st.stepY};
            pixman_.Scale(image, sampling, st.x0, st.x1, y, end, tint.a);
        } else {
            // Built on first need, as fills and pixman runs do without the column table.
            if (!columnsBuilt) columns_.Build(st.x0, st.x1, st.originX, st.startX, st.stepX, st.tx0, st.tx1);
            columnsBuilt = true;
            ByShade(shade, [&](auto S) { ScaledSpans<S()>(image, columns_, rows_, pixels_, pitch_, st.x0, st.x1, st.y0, y, end, f); });
        }
    }
}

void SoftCanvas::DrawTurned(const SoftImage& image, const Region& region, const Affine& m, SoftTint tint, SoftEdges outer) {
    // A map this flat has no usable inverse, and the picture would cover next to no area.
    if (std::fabs(m.Determinant()) < 1e-9f) return;
    Affine inv = m.Inverse();
    TexelBox box{std::max(0, static_cast<int>(std::floor(region.x0))), std::max(0, static_cast<int>(std::floor(region.y0))),
                 std::min(image.width, static_cast<int>(std::ceil(region.x1))),
                 std::min(image.height, static_cast<int>(std::ceil(region.y1))), outer};
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;

    // Outer edges fade out over the half pixel on either side of them.
    float u0 = region.x0 - (outer.left ? 0.5f : 0.0f), u1 = region.x1 + (outer.right ? 0.5f : 0.0f);
    float v0 = region.y0 - (outer.top ? 0.5f : 0.0f), v1 = region.y1 + (outer.bottom ? 0.5f : 0.0f);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    // A turned rectangle reaches its extremes at its corners, so four points bound the window area
    // to visit.
    for (Vec2 c : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u0, v1}, Vec2{u1, v1}}) {
        Vec2 p = m.Apply(c);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int bx0 = std::max(0, static_cast<int>(std::floor(minX))), bx1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    int by0 = std::max(0, static_cast<int>(std::floor(minY))), by1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    Factors f(tint);
    Shade shade = ShadeOf(tint);
    // One window pixel to the right moves the image point by inv.a across and inv.b down.
    int32_t du = Fixed(inv.a), dv = Fixed(inv.b);
    for (int y = by0; y < by1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float ur = inv.c * py + inv.tx, vr = inv.d * py + inv.ty;  // image point of window x = 0
        // hi is the centre of the first pixel past the range, as Limit works on half-open ranges.
        // The two calls leave the stretch of the row that lies inside the region on both image
        // axes.
        float lo = static_cast<float>(bx0) + 0.5f, hi = static_cast<float>(bx1) + 0.5f;  // pixel centres
        Limit(inv.a, ur, u0, u1, lo, hi);
        Limit(inv.b, vr, v0, v1, lo, hi);
        // Finds the pixels whose centres lie in [lo, hi): lo = 3.2 gives ceil(2.7) = 3, centre
        // 3.5, and hi = 7.5 gives 7, so pixel 6 is the last. Clamping to bx0 and bx1 keeps the
        // writes inside the window.
        int xs = std::max(bx0, static_cast<int>(std::ceil(lo - 0.5f)));
        int xe = std::min(bx1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (xe <= xs) continue;
        float px = static_cast<float>(xs) + 0.5f;
        // Pixel centres of the image sit at half coordinates.
        int32_t u = Fixed(inv.a * px + ur - 0.5f), v = Fixed(inv.b * px + vr - 0.5f);
        uint32_t* d = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + xs;
        // u and v are worked out afresh for each row, so the rounding of du and dv adds up only
        // along one span: over 1000 pixels at most about 500 / 65536, under a hundredth of an
        // image pixel.
        ByShade(shade, [&](auto S) { TurnedSpan<S()>(image, box, d, xe - xs, u, v, du, dv, f); });
    }
}

}  // namespace engine
