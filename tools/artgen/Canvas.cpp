/*
 * Drawing helpers on top of cairo, with pixel work for blurring and PNG output. Shape functions
 * add to the current path, the Set functions choose the paint, and Stroke and FillLine paint and
 * clear the path, so a drawing is path, then paint, then stroke. Blur and WritePng read surface
 * memory directly and expect four bytes per pixel. Canvas owns a surface with its context, and
 * Release gives out a counted reference.
 */
#include "Canvas.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace artgen {

// Blends linearly, alpha included, and does not clamp t, so callers should keep it within 0 to 1.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target colour takes the alpha of c, so lightening and darkening leave opacity alone. A
// channel of 0.5 lightened by 0.3 becomes 0.65.
Colour Lighten(Colour c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Colour Darken(Colour c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Colour WithAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

void Set(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The width is in user units and grows with the current scale. Stroking consumes the path, but
// width, round caps and joins stay set on the context.
void Stroke(cairo_t* cr, Colour c, double w) {
    Set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The line goes over the fill and is centred on the edge, so half its width covers the filled
// area.
void FillLine(cairo_t* cr, Colour fill, Colour line, double w) {
    Set(cr, fill);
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
    // The context holds its own reference to the pattern, so this drops just the local one and
    // prevents a leak.
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
    SetRadial2(cr, cx, cy, r0, cx, cy, r1, stops);
}

// The gradient runs from a circle around fx, fy to one around cx, cy; placing the first off centre
// gives a lit, rounded look.
void SetRadial2(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limiting r to half the shorter side keeps the corner arcs from overlapping: a 10 by 4 box
    // with r = 5 uses 2.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // Dropping the current point stops cairo_arc from adding a line from an earlier shape, so
    // several shapes can share a path.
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

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    // Path points are stored already transformed, so restoring here keeps the ellipse but gives a
    // later stroke an even width. rx and ry must not be zero, as cairo rejects such a scale.
    cairo_restore(cr);
}

// Cuts each corner at a point on either adjoining edge and bridges the gap with a curve.
// Neighbouring points must differ, because the edge lengths are divisors.
void RoundedPolygon(cairo_t* cr, const std::pair<double, double>* pts, int n, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        auto [px, py] = pts[(i + n - 1) % n];
        auto [x, y] = pts[i];
        auto [nx, ny] = pts[(i + 1) % n];
        double l1 = std::hypot(px - x, py - y), l2 = std::hypot(nx - x, ny - y);
        // Half an edge is the limit, so the cuts of two neighbouring corners can meet but not
        // cross. With r = 0 both cuts fall on the corner and the polygon stays sharp.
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
        // Starting at minus a quarter turn puts the first tip straight up. The step is pi /
        // points, so five points give ten vertices 36 degrees apart, alternating between both
        // radii.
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
    // The pixels are copied first because the results overwrite them in place. acc must hold at
    // least count entries.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) line[i * 4 + c] = base[static_cast<size_t>(i) * stride + c];
    const int win = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        std::uint32_t sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, count - 1) * 4 + c];
        for (int i = 0; i < count; ++i) {
            acc[i] = sum;
            // The window slides by adding one pixel and dropping another, so the cost does not
            // depend on the radius. With radius 1 the sum p0 + p0 + p1 for pixel 0 becomes p0 + p1
            // + p2 for pixel 1.
            int out = std::clamp(i - radius, 0, count - 1), in = std::clamp(i + radius + 1, 0, count - 1);
            sum += line[in * 4 + c];
            sum -= line[out * 4 + c];
        }
        for (int i = 0; i < count; ++i)
            base[static_cast<size_t>(i) * stride + c] = static_cast<std::uint8_t>((acc[i] + win / 2) / win);
    }
}

void Blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s);
    std::uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Sized for the longer side, so rows and columns share the buffer.
    std::vector<std::uint32_t> acc(std::max(w, h));
    std::vector<std::uint8_t> line;
    // Three box passes of radius r/sqrt(3)-ish approximate a gaussian of that radius.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    for (int pass = 0; pass < 3; ++pass) {
        // Rows step 4 bytes between pixels and columns a whole stride. A radius of 5 becomes a box
        // radius of 3, a window of 7 pixels.
        for (int y = 0; y < h; ++y) BlurLine(data + static_cast<size_t>(y) * stride, w, 4, r, acc, line);
        for (int x = 0; x < w; ++x) BlurLine(data + static_cast<size_t>(x) * 4, h, stride, r, acc, line);
    }
    cairo_surface_mark_dirty(s);
}

// The context is created from surface_, so the class must declare surface_ before cr_; members
// initialise in declaration order. A new surface starts fully transparent.
Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Adds a reference rather than giving up ownership: the caller must destroy the result, which
// stays valid after the Canvas is gone and shares its pixels until then.
cairo_surface_t* Canvas::Release() {
    cairo_surface_flush(surface_);
    cairo_surface_t* s = surface_;
    cairo_surface_reference(s);
    return s;
}

bool WritePng(cairo_surface_t* s, const std::filesystem::path& file) {
    // Written with libpng directly at maximum compression: cairo's own writer uses the default
    // level, and the pictures' size budget matters more than the few milliseconds saved.
    std::error_code ec;
    // The error code is not inspected; if the folder cannot be made, opening the file fails and
    // the function returns false.
    std::filesystem::create_directories(file.parent_path(), ec);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint8_t* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* outRow = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 0) r = g = b = 0;  // fully clear pixels carry no colour: smaller and cleaner when scaled
            else if (a < 255) {
                // Cairo stores colour multiplied by alpha and PNG does not, so it is divided out
                // with rounding: r = 64 at a = 128 gives 128.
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
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call jumps back here, so this branch cleans up after failed
    // creation and failed writing alike.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * w * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a write error that appears just then is still reported as
    // false.
    return std::fclose(f) == 0;
}

}  // namespace artgen
