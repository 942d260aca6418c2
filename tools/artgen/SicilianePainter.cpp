#include "SicilianePainter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "CardPainter.hpp"
#include "Palette.hpp"
#include "SouthFace.hpp"
#include "SouthPalette.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kW = CardPainter::kWidth, kH = CardPainter::kHeight;
constexpr double kCx = kW / 2, kCy = kH / 2;

// An eight-pointed majolica star, as on the island's painted tiles.
void TileStar(cairo_t* cr, const south::Inks& k, double x, double y, double r) {
    StarPath(cr, x, y, r, r * 0.55, 8, kPi / 8);
    Set(cr, k.red);
    cairo_fill_preserve(cr);
    Stroke(cr, k.redDark, 1.2);
    Circle(cr, x, y, r * 0.3);
    Set(cr, k.blue);
    cairo_fill(cr);
}

// The Trinacria: three running legs round a face, the island's own emblem.
void Trinacria(cairo_t* cr, const south::Inks& k, double r) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * kPi / 3);
        // Thigh out from the face, a bend at the knee, the shin and a foot.
        cairo_move_to(cr, 0, -r * 0.2);
        cairo_line_to(cr, r * 0.12, -r * 0.72);
        cairo_line_to(cr, r * 0.62, -r * 0.86);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                cairo_move_to(cr, 0, -r * 0.2);
                cairo_line_to(cr, r * 0.12, -r * 0.72);
                cairo_line_to(cr, r * 0.62, -r * 0.86);
            }
            Set(cr, pass == 0 ? k.key : Hex(0xE9B98F));
            cairo_set_line_width(cr, pass == 0 ? r * 0.24 : r * 0.24 - 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, r * 0.6, -r * 0.96);
        cairo_line_to(cr, r * 0.84, -r * 0.98);
        cairo_line_to(cr, r * 0.82, -r * 0.8);
        cairo_line_to(cr, r * 0.6, -r * 0.76);
        cairo_close_path(cr);
        Set(cr, k.red);
        cairo_fill_preserve(cr);
        Stroke(cr, k.key, 1.5);
        cairo_restore(cr);
    }
    // The face with its wings and snakes, drawn plainly: a gold disc and a wreath of dots.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        Circle(cr, r * 0.33 * std::cos(a), r * 0.33 * std::sin(a), r * 0.07);
    }
    Set(cr, k.green);
    cairo_fill_preserve(cr);
    Stroke(cr, k.key, 1.2);
    Circle(cr, 0, 0, r * 0.27);
    Set(cr, k.yellow);
    cairo_fill_preserve(cr);
    Stroke(cr, k.key, 1.8);
    for (int side = -1; side <= 1; side += 2) Circle(cr, side * r * 0.09, -r * 0.03, r * 0.03);
    Set(cr, k.key);
    cairo_fill(cr);
    cairo_move_to(cr, -r * 0.08, r * 0.12);
    cairo_curve_to(cr, -r * 0.03, r * 0.15, r * 0.03, r * 0.15, r * 0.08, r * 0.12);
    Stroke(cr, k.key, 1.5);
}

// Saffron under rows of red majolica stars, the Trinacria in a red roundel.
void Back(cairo_t* cr) {
    const auto& k = south::kSiciliane;
    const double in = CardPainter::kBackInset;
    CardPainter::BackField(cr, Hex(0xE9A82A));
    const double step = 40;
    const double x0 = std::fmod(kCx, step) - step, y0 = std::fmod(kCy, step) - step;
    // The tiles' joints, then a star on each tile and a small lozenge at each corner.
    Set(cr, WithAlpha(k.redDark, 0.35));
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
    for (double y = y0; y < kH + step; y += step)
        for (double x = x0; x < kW + step; x += step) {
            TileStar(cr, k, x, y, 13);
            const double cx = x + step / 2, cy = y + step / 2;
            cairo_move_to(cr, cx, cy - 5);
            cairo_line_to(cr, cx + 5, cy);
            cairo_line_to(cr, cx, cy + 5);
            cairo_line_to(cr, cx - 5, cy);
            cairo_close_path(cr);
            Set(cr, k.green);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    CardPainter::Shape(cr, in + 5);
    Set(cr, k.red);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, kCx, kCy, 72);
    Set(cr, k.red);
    cairo_fill_preserve(cr);
    Stroke(cr, k.yellow, 6);
    Circle(cr, kCx, kCy, 72);
    Stroke(cr, k.key, 1.5);
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    Trinacria(cr, k, 62);
    cairo_restore(cr);
}
}  // namespace

void SicilianePainter::Add(Pictures& out) {
    const std::string dir = "CardTexture/卡牌5/";
    SouthFace::AddFaces(out, SouthDeck::Siciliane, dir);
    out.push_back({dir + "Back_Siciliane", CardPainter::kWidth, CardPainter::kHeight, Back, {}});
}

}  // namespace artgen
