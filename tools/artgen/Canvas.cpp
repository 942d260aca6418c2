/*
 * Builds cairo paths and gradients, blurs image surfaces in place and saves them as PNG. The path
 * helpers only add to the current path, which Stroke or FillLine then paints and uses up. The blur
 * and the writer work on the surface's raw bytes, so they flush pending cairo drawing first. When
 * saving, pixels go from premultiplied to straight RGBA, then through an attempt at a palette, and
 * are written in full colour if that attempt gives nothing.
 */
#include "Canvas.hpp"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace artgen {

// Blends alpha along with the colour and does not clamp t: 0 gives a, 1 gives b, and values
// outside that range overshoot.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target borrows c's alpha so the blend leaves opacity alone. A channel of 0.2 lightened
// by 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6.
Colour Lighten(Colour c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Colour Darken(Colour c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Colour WithAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

void Set(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Stroke(cairo_t* cr, Colour c, double w) {
    Set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // cairo_stroke clears the path, so a caller needing the same shape again must rebuild it.
    cairo_stroke(cr);
}

void FillLine(cairo_t* cr, Colour fill, Colour line, double w) {
    Set(cr, fill);
    // The preserving fill keeps the path for Stroke. The outline goes on second, so its inner half
    // covers the edge of the fill.
    cairo_fill_preserve(cr);
    Stroke(cr, line, w);
}

static void AddStops(cairo_pattern_t* p, Stops stops) {
    for (const auto& [off, c] : stops) cairo_pattern_add_color_stop_rgba(p, off, c.r, c.g, c.b, c.a);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern once it is the source, so this drops only
    // the local one.
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
    SetRadial2(cr, cx, cy, r0, cx, cy, r1, stops);
}

// Offset 0 lies on the circle of radius r0 about (fx, fy) and offset 1 on the circle of radius r1
// about (cx, cy). Moving the first centre pushes the glow off the middle.
void SetRadial2(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping at half the shorter side keeps the corner arcs from overlapping: a 100 by 40 box
    // asked for radius 30 gets 20, so its short ends become half circles.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // A fresh subpath stops cairo from drawing a line from the previous point to the first arc.
    // The straight sides need no calls, as each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Scales a unit circle, so rx and ry must not be zero. The transform is restored before anything
// is painted; the path survives the restore, and a later stroke keeps an even width.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

// Cuts each corner at a point on either edge and bridges the gap with a curve. Neighbouring points
// must differ, because the edge lengths are used as divisors.
void RoundedPolygon(cairo_t* cr, const std::pair<double, double>* pts, int n, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        // Adding n before the remainder keeps the index from going negative at the first point,
        // whose predecessor is the last.
        auto [px, py] = pts[(i + n - 1) % n];
        auto [x, y] = pts[i];
        auto [nx, ny] = pts[(i + 1) % n];
        double l1 = std::hypot(px - x, py - y), l2 = std::hypot(nx - x, ny - y);
        // A corner may use at most half of each edge, so two corners sharing an edge of 10 with r
        // = 8 both stop at 5 and meet without crossing.
        double rr = std::min({r, l1 / 2, l2 / 2});
        double ax = x + (px - x) / l1 * rr, ay = y + (py - y) / l1 * rr;
        double bx = x + (nx - x) / l2 * rr, by = y + (ny - y) / l2 * rr;
        if (i == 0) cairo_move_to(cr, ax, ay);
        else cairo_line_to(cr, ax, ay);
        // A cubic with control points 55% of the way to the corner approximates a quarter circle.
        const double k = 0.5523;
        cairo_curve_to(cr, ax + (x - ax) * k, ay + (y - ay) * k, bx + (x - bx) * k, by + (y - by) * k, bx, by);
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a point apart: 36 degrees for five points. Taking off a
        // quarter turn puts the first tip straight up; rotation is in radians.
        double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

static void BlurLine(std::uint8_t* base, int count, int stride, int radius, std::vector<std::uint32_t>& acc,
                     std::vector<std::uint8_t>& line) {
    // One box pass over `count` pixels spaced `stride` bytes apart, edge pixels clamped.
    line.resize(static_cast<size_t>(count) * 4);
    // Gathers the spaced pixels into one packed run, so rows and columns share the loop below.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) line[i * 4 + c] = base[static_cast<size_t>(i) * stride + c];
    const int win = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        std::uint32_t sum = 0;
        // The first window hangs over the start, where the edge pixel is counted again for each
        // missing one. acc needs at least count entries.
        for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, count - 1) * 4 + c];
        for (int i = 0; i < count; ++i) {
            acc[i] = sum;
            int out = std::clamp(i - radius, 0, count - 1), in = std::clamp(i + radius + 1, 0, count - 1);
            // Slides the window by one pixel, so the cost does not grow with the radius. With
            // radius 1 and values 10, 40, 70 the sums are 60, 120, 180, giving 20, 40, 60.
            sum += line[in * 4 + c];
            sum -= line[out * 4 + c];
        }
        for (int i = 0; i < count; ++i)
            base[static_cast<size_t>(i) * stride + c] = static_cast<std::uint8_t>((acc[i] + win / 2) / win);
    }
}

void Blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    // Cairo must finish its drawing before the bytes are touched, and be told afterwards that they
    // changed.
    cairo_surface_flush(s);
    std::uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<std::uint32_t> acc(std::max(w, h));
    std::vector<std::uint8_t> line;
    // Three box passes of radius r/sqrt(3)-ish approximate a gaussian of that radius.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    // Averaging all four premultiplied channels alike lets soft edges fade without dark fringes. A
    // radius of 10 gives boxes of radius 6, each 13 pixels wide.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) BlurLine(data + static_cast<size_t>(y) * stride, w, 4, r, acc, line);
        for (int x = 0; x < w; ++x) BlurLine(data + static_cast<size_t>(x) * 4, h, stride, r, acc, line);
    }
    cairo_surface_mark_dirty(s);
}

Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Adds a reference for the caller, since the destructor still drops the canvas's own. The surface
// therefore outlives the canvas.
cairo_surface_t* Canvas::Release() {
    cairo_surface_flush(surface_);
    cairo_surface_t* s = surface_;
    cairo_surface_reference(s);
    return s;
}

namespace {

// Un-premultiplied RGBA rows of a cairo ARGB32 surface.
std::vector<std::uint8_t> StraightRgba(cairo_surface_t* s, int w, int h) {
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint8_t* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* outRow = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // Cairo stores each pixel as a native 32-bit word with alpha on top, so shifts give
            // the right channels on either byte order.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 0) r = g = b = 0;  // fully clear pixels carry no colour: smaller and cleaner when scaled
            else if (a < 255) {
                // Half of alpha is added to round to nearest: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The cap holds the result within a byte.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            outRow[x * 4 + 0] = static_cast<std::uint8_t>(r);
            outRow[x * 4 + 1] = static_cast<std::uint8_t>(g);
            outRow[x * 4 + 2] = static_cast<std::uint8_t>(b);
            outRow[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return rgba;
}

// A picture of at most 256 colours: the palette (RGBA) and one index a pixel.
struct Indexed {
    std::vector<png_color> colours;
    // May be shorter than colours; PNG treats the entries past its end as opaque.
    std::vector<png_byte> alphas;
    std::vector<std::uint8_t> pixels;
};

// libimagequant's palette when it keeps the picture within kMinQuality (its scale, where 100
// is exact); none when the picture needs more colours than a palette holds (a wide
// gradient), which then stays in full colour. Full dithering: the soft glows show rings
// without it; flat inks stay flat, as their colours are in the palette exactly.
constexpr int kMinQuality = 80;
constexpr int kMaxQuality = 98;
constexpr float kDithering = 1.0f;

std::optional<Indexed> Quantise(std::vector<std::uint8_t>& rgba, int w, int h) {
    liq_attr* attr = liq_attr_create();
    if (!attr) return std::nullopt;
    liq_set_quality(attr, kMinQuality, kMaxQuality);
    liq_set_speed(attr, 1);
    // The image reads from rgba without taking it over, so that buffer must outlive it.
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    // Clear stays exactly clear (the card's corners, whatever lies under them on the table).
    if (image) liq_image_add_fixed_color(image, liq_color{0, 0, 0, 0});
    liq_result* result = nullptr;
    std::optional<Indexed> out;
    // A null image or a failed quantise leaves the result empty, and the caller falls back to full
    // colour.
    if (image && liq_image_quantize(image, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, kDithering);
        Indexed ix;
        ix.pixels.resize(static_cast<size_t>(w) * h);
        if (liq_write_remapped_image(result, image, ix.pixels.data(), ix.pixels.size()) == LIQ_OK) {
            // Read after remapping, which may still adjust the palette to the pixels.
            const liq_palette* pal = liq_get_palette(result);
            int clear = -1;
            for (unsigned i = 0; i < pal->count; ++i) {
                ix.colours.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b});
                // Nearly opaque is opaque: a card's face must not let the felt through.
                unsigned char a = pal->entries[i].a >= 253 ? 255 : pal->entries[i].a;
                ix.alphas.push_back(a);
                if (a == 0 && clear < 0) clear = static_cast<int>(i);
            }
            // Dithering spreads a little colour into clear pixels; they take the clear entry back.
            if (clear >= 0)
                for (size_t i = 0; i < ix.pixels.size(); ++i)
                    if (rgba[i * 4 + 3] == 0) ix.pixels[i] = static_cast<std::uint8_t>(clear);
            while (!ix.alphas.empty() && ix.alphas.back() == 255) ix.alphas.pop_back();  // tRNS ends at the last below 255
            // Only trailing opaque entries were dropped: alphas 0, 255, 128, 255 become 0, 255,
            // 128, so positions still match the colours.
            out = std::move(ix);
        }
        liq_result_destroy(result);
    }
    if (image) liq_image_destroy(image);
    liq_attr_destroy(attr);
    return out;
}

}  // namespace

// Returns false if the file cannot be opened, libpng reports an error or closing fails. A
// directory that could not be made shows up as a failed open.
bool WritePng(cairo_surface_t* s, const std::filesystem::path& file, PngColours colours) {
    // Written with libpng directly at maximum compression: cairo's own writer uses the default
    // level, and the pictures' size budget matters more than the few milliseconds saved.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<std::uint8_t> rgba = StraightRgba(s, w, h);
    std::optional<Indexed> indexed;
    if (colours == PngColours::PaletteWhenClose) indexed = Quantise(rgba, w, h);
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Errors in the libpng calls below jump back here. The pixel buffers are built before this
    // point, so the jump skips no destructors and the early return still frees them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    if (indexed) {
        // Palette rows compress best unfiltered.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_set_PLTE(png, info, indexed->colours.data(), static_cast<int>(indexed->colours.size()));
        if (!indexed->alphas.empty())
            png_set_tRNS(png, info, indexed->alphas.data(), static_cast<int>(indexed->alphas.size()), nullptr);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, indexed->pixels.data() + static_cast<size_t>(y) * w);
    } else {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * w * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may only show here.
    return std::fclose(f) == 0;
}

}  // namespace artgen
