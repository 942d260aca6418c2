/*
 * Draws three small decorations straight onto a cairo context: a leafy arc, a star on a red disc
 * and a mirrored curl. Each works from a centre and a size given by the caller, scales its details
 * from them or from the line width, and restores the drawing state at the end. The functions do
 * not depend on one another.
 */
#include "Ornaments.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Palette.hpp"

namespace artgen {
using namespace palette;

void Ornaments::LaurelArc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double leaf,
                          Colour fill, Colour line) {
    const double span = a1 - a0;
    // One pair of leaves for each 0.8 leaf lengths of arc, and at least three pairs. A quarter
    // circle of radius 50 with leaves of 10 gives 78.5 / 8, cut down to 9. leaf is a divisor and
    // must be above zero.
    const int leaves = std::max(3, static_cast<int>(std::abs(span) * r / (leaf * 0.8)));
    cairo_save(cr);
    cairo_new_path(cr);
    // cairo_arc runs towards growing angles and would go the long way round if the end were the
    // smaller one, hence the sorting. The leaves still follow the sign of span.
    cairo_arc(cr, cx, cy, r, std::min(a0, a1), std::max(a0, a1));
    Set(cr, line);
    cairo_set_line_width(cr, leaf * 0.12);
    cairo_stroke(cr);
    for (int i = 0; i < leaves; ++i) {
        double t = (i + 0.5) / leaves;
        double a = a0 + span * t;
        // Leaves start at about 0.78 of full size, peak some 41% along the arc and shrink to 0.6
        // at the tip.
        double s = leaf * (0.6 + 0.4 * std::sin(std::numbers::pi * (0.15 + 0.85 * t)));
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            // Leaves point along the direction of growth, tilted outwards / inwards.
            double dir = a + (span > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
            cairo_rotate(cr, dir + side * 0.55);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, s * 0.3, -s * 0.28, s * 0.8, -s * 0.22, s, 0);
            cairo_curve_to(cr, s * 0.8, s * 0.22, s * 0.3, s * 0.28, 0, 0);
            cairo_close_path(cr);
            Set(cr, fill);
            cairo_fill_preserve(cr);
            Set(cr, line);
            cairo_set_line_width(cr, leaf * 0.07);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

void Ornaments::Distinction(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    Circle(cr, cx, cy, size * 0.5);
    Set(cr, kRed);
    cairo_fill_preserve(cr);
    Set(cr, kGoldLine);
    cairo_set_line_width(cr, size * 0.06);
    cairo_stroke(cr);
    StarPath(cr, cx, cy + size * 0.02, size * 0.38, size * 0.16, 5);
    SetLinear(cr, cx, cy - size * 0.4, cx, cy + size * 0.4, {{0, kGoldLight}, {1, kGold}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void Ornaments::Flourish(cairo_t* cr, double cx, double cy, double w, Colour c, double lineWidth) {
    cairo_save(cr);
    Set(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double h = w * 0.5;
    for (int side = -1; side <= 1; side += 2) {
        // Each half starts with its own move, so the two curls share one stroke without a line
        // joining their ends.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * w * 0.2, cy - h * 0.5, cx + side * w * 0.35, cy + h * 0.4,
                       cx + side * w * 0.5, cy);
        cairo_curve_to(cr, cx + side * w * 0.55, cy - h * 0.2, cx + side * w * 0.45, cy - h * 0.35,
                       cx + side * w * 0.4, cy - h * 0.15);
    }
    cairo_stroke(cr);
    // The dot covers the point where both halves meet.
    Circle(cr, cx, cy, lineWidth * 1.4);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
