#pragma once
// Small cairo helpers shared by every painter: colours, paths, blur, PNG output.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace artgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Colour Hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
Colour Mix(Colour a, Colour b, double t);
Colour Lighten(Colour c, double t);
Colour Darken(Colour c, double t);
Colour WithAlpha(Colour c, double a);

void Set(cairo_t* cr, Colour c);
// Strokes the current path with round caps and joins.
void Stroke(cairo_t* cr, Colour c, double width);
// Fills the current path, then outlines it.
void FillLine(cairo_t* cr, Colour fill, Colour line, double width);

using Stops = std::initializer_list<std::pair<double, Colour>>;
// Sets a linear / radial gradient as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops);
void SetRadial2(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1, Stops stops);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Closed polygon with every corner (convex or concave) rounded by r.
void RoundedPolygon(cairo_t* cr, const std::pair<double, double>* pts, int n, double r);
// n-point star centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Separable box blur (three passes ~ gaussian) on an ARGB32 surface, in place.
void Blur(cairo_surface_t* s, int radius);

// Draws `path` (set by the callback) as a blurred shadow of colour c, offset by (dx, dy).
template <class F>
void SoftShadow(cairo_t* cr, int w, int h, double dx, double dy, int radius, Colour c, F&& path);

// Owns an ARGB32 image surface and a context drawing on it.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Hands the surface over (the caller destroys it).
    cairo_surface_t* Release();

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The game's pictures go out as palette PNGs when 256 colours hold them closely (a third of
// the size), else in full colour; the review sheet always in full colour.
enum class PngColours { PaletteWhenClose, Full };
bool WritePng(cairo_surface_t* s, const std::filesystem::path& file, PngColours colours = PngColours::PaletteWhenClose);

template <class F>
void SoftShadow(cairo_t* cr, int w, int h, double dx, double dy, int radius, Colour c, F&& path) {
    Canvas tmp(w, h);
    cairo_t* t = tmp.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(t, &m);
    path(t);
    Set(t, c);
    cairo_fill(t);
    cairo_surface_flush(tmp.surface());
    Blur(tmp.surface(), radius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp.surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace artgen
