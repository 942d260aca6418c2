/*
 * Paints the back of one deck and queues it, after that deck's faces, on a list of pictures. Add
 * hands the faces to SouthFace and appends Back as a function, not called here, with its name and
 * size. Back works from the ground up to the front: field, check, border, oval, then Horn twice.
 */
#include "NapoletanePainter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "CardPainter.hpp"
#include "Palette.hpp"
#include "SouthFace.hpp"
#include "SouthPalette.hpp"

namespace artgen {
namespace {
constexpr double kW = CardPainter::kWidth, kH = CardPainter::kHeight;
constexpr double kCx = kW / 2, kCy = kH / 2;

// The Neapolitan lucky horn, a red cornicello, base at the origin and point up.
void Horn(cairo_t* cr, const south::Inks& k) {
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -17, -40, -6, -68, 12, -82);
    cairo_curve_to(cr, 0, -62, 14, -36, 14, 0);
    cairo_close_path(cr);
    Set(cr, k.red);
    cairo_fill_preserve(cr);
    Stroke(cr, k.key, 2);
    cairo_move_to(cr, -7, -8);
    cairo_curve_to(cr, -9, -34, -3, -54, 6, -66);
    Stroke(cr, WithAlpha(palette::kIvory, 0.6), 3);
    RoundedRect(cr, -16, -3, 32, 10, 3);
    Set(cr, k.yellow);
    cairo_fill_preserve(cr);
    Stroke(cr, k.key, 2);
}

// Cobalt under a white tartan check, two red horns turned head to foot in an ivory oval.
void Back(cairo_t* cr) {
    const auto& k = south::kNapoletane;
    const double in = CardPainter::kBackInset;
    // No cairo_save stands in this function ahead of the cairo_restore that follows the check, so
    // the pairing depends on BackField leaving one open.
    CardPainter::BackField(cr, Hex(0x2250A6));
    // The check, centred so that the card reads the same either way up.
    const double step = 36;
    // Puts a line exactly through the centre and starts outside the edge: with a centre at 120,
    // fmod gives 12, x0 is -24 and the lines fall at -24, 12, 48, 84, 120.
    const double x0 = std::fmod(kCx, step) - step, y0 = std::fmod(kCy, step) - step;
    Set(cr, WithAlpha(palette::kIvory, 0.28));
    // All the bands share one fill, so the translucent ivory is not doubled where they cross.
    for (double x = x0; x < kW + step; x += step) cairo_rectangle(cr, x - 7, 0, 14, kH);
    for (double y = y0; y < kH + step; y += step) cairo_rectangle(cr, 0, y - 7, kW, 14);
    cairo_fill(cr);
    Set(cr, WithAlpha(palette::kIvory, 0.85));
    cairo_set_line_width(cr, 1.6);
    for (double x = x0; x < kW + step; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kH);
    }
    for (double y = y0; y < kH + step; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    cairo_stroke(cr);
    Set(cr, WithAlpha(k.red, 0.8));
    cairo_set_line_width(cr, 1.2);
    for (double x = x0 + step / 2; x < kW + step; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kH);
    }
    for (double y = y0 + step / 2; y < kH + step; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    CardPainter::Shape(cr, in + 5);
    Set(cr, palette::kIvory);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Ellipse(cr, kCx, kCy, 60, 84);
    Set(cr, palette::kIvory);
    cairo_fill_preserve(cr);
    Stroke(cr, k.red, 6);
    Ellipse(cr, kCx, kCy, 60, 84);
    Stroke(cr, k.key, 1.5);
    Ellipse(cr, kCx, kCy, 50, 74);
    Stroke(cr, WithAlpha(k.blue, 0.8), 1.5);
    // The half turn about the card's centre sends a base at (-18, 40) to (18, -40), which keeps
    // the back the same either way up.
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, turn * std::numbers::pi);
        cairo_translate(cr, -18, 40);
        Horn(cr, k);
        cairo_restore(cr);
    }
}
}  // namespace

void NapoletanePainter::Add(Pictures& out) {
    const std::string dir = "CardTexture/卡牌3/";
    SouthFace::AddFaces(out, SouthDeck::Napoletane, dir);
    out.push_back({dir + "Back_Napoletane", CardPainter::kWidth, CardPainter::kHeight, Back, {}});
}

}  // namespace artgen
