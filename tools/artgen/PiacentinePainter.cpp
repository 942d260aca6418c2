/*
 * Paints the forty fronts and the back of the Piacentine deck with cairo. Add queues one named
 * picture per card, each holding a callback that draws it. For a front the callback runs Face,
 * which lays the stock, picks one routine for the middle by the card's value, then puts the index
 * on top. The deck's look sits in two constants, kStyle and kDress, which are handed to the shared
 * northern painters, so only the aces and the back are drawn here. Nothing is erased: later shapes
 * cover earlier ones, so the order of calls is part of each design.
 */
#include "PiacentinePainter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "CardPainter.hpp"
#include "NorthFigures.hpp"
#include "NorthSuits.hpp"
#include "Ornaments.hpp"
#include "Palette.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kW = CardPainter::kWidth, kH = CardPainter::kHeight;
constexpr double kCx = kW / 2, kCy = kH / 2;

// The Piacentine's bold folk inks: a strong red, a yellow, a green and a blue, flat, edged in black.
constexpr Colour kRed = Hex(0xC92A24);
// kRed, kGreen and kBlue also exist in palette with other values. Unqualified, they mean this
// deck's inks.
constexpr Colour kYellow = Hex(0xF1C232);
constexpr Colour kGreen = Hex(0x2F8A3A);
constexpr Colour kBlue = Hex(0x2F5DA8);
constexpr Colour kBlack = Hex(0x1E1A18);

// The designators must stay in the order NorthStyle declares its fields, or this won't compile.
// inks goes by position: coins, cups, swords, batons.
const NorthStyle kStyle{
    .line = kBlack,
    // Corner inks: far apart in lightness as well as hue, each dark enough on the stock.
    .inks = {Hex(0x8B6611), Hex(0x71242C), Hex(0x013797), Hex(0x257465)},
    .frame = Hex(0xB3322C),
    .coinFace = kYellow,
    .coinRing = kRed,
    .coinPetal = kRed,
    .coinHeart = kYellow,
    .coinLeaf = kGreen,
    .coinPetals = 8,
    .coinRays = false,
    .cupMetal = kYellow,
    .cupShade = Hex(0xB9831A),
    .cupBowl = kRed,
    .cupBand = kYellow,
    .cupLid = false,
    .blade = Hex(0x9DBFE4),
    .bladeShade = Hex(0x3F6DAE),
    .hilt = kYellow,
    .grip = kRed,
    .wood = kGreen,
    .woodShade = Hex(0x1E5E27),
    .band = kRed,
    .knob = kYellow,
};

// Reaches only the cards of value 8 and up, through NorthFigures::Paint.
const NorthDress kDress{
    .coat = {kYellow, kRed, kBlue, kGreen},
    .cloak = {kRed, kBlue, kRed, kRed},
    .trim = kYellow,
    .hose = kRed,
    .ground = Hex(0x9CC58A),
    .horse = {Hex(0xF3EEE4), Hex(0x9A5B2E), Hex(0x6D6D74), Hex(0xF3EEE4)},
    .niche = false,
    .tallCap = false,
    .mirrored = false,
    .faces = 0,
};

// A black spread eagle, crowned, its head turned to the left: the Piacentine's ace of coins.
void Eagle(cairo_t* cr, double cx, double cy, double k) {
    // From here on coordinates are the eagle's own units, with the origin in mid-body and y
    // pointing down. k scales line widths too, and the restore at the end undoes the fill rule
    // along with the transform.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    for (int side = -1; side <= 1; side += 2) {
        // Wing: raised, five feathers fanning out below its upper edge.
        cairo_move_to(cr, side * 8, -14);
        cairo_curve_to(cr, side * 22, -34, side * 40, -48, side * 56, -50);
        // Each pass adds an outer and an inner point, which makes the ragged edge. t runs from 0.2
        // to 1: the first feather is based at x 51.6, y -38.4 and the last at x 34, y 8, mirrored
        // by side.
        for (int f = 0; f < 5; ++f) {
            const double t = (f + 1) / 5.0;
            const double x = side * (56 - 22 * t), y = -50 + 58 * t;
            cairo_line_to(cr, x + side * 6, y - 4);
            cairo_line_to(cr, x - side * 4, y - 10);
        }
        cairo_line_to(cr, side * 10, 4);
        cairo_close_path(cr);
    }
    // Tail fan and talons.
    cairo_move_to(cr, -8, 22);
    cairo_line_to(cr, -18, 50);
    cairo_line_to(cr, -7, 44);
    cairo_line_to(cr, 0, 54);
    cairo_line_to(cr, 7, 44);
    cairo_line_to(cr, 18, 50);
    cairo_line_to(cr, 8, 22);
    cairo_close_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 8, 18);
        cairo_line_to(cr, side * 22, 30);
        cairo_line_to(cr, side * 28, 28);
        cairo_line_to(cr, side * 24, 36);
        cairo_line_to(cr, side * 12, 28);
        cairo_close_path(cr);
    }
    Ellipse(cr, 0, 0, 13, 26);
    Circle(cr, 0, -30, 10);
    cairo_move_to(cr, -6, -34);
    cairo_line_to(cr, -22, -30);
    cairo_line_to(cr, -8, -24);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Set(cr, kBlack);
    cairo_fill(cr);
    // Eye, tongue and crown.
    Circle(cr, -3, -32, 1.8);
    Set(cr, kYellow);
    cairo_fill(cr);
    // The tongue starts inside the beak and ends at x -26, 4 units past the beak's tip at -22.
    cairo_move_to(cr, -16, -28);
    cairo_line_to(cr, -26, -26);
    Stroke(cr, kRed, 2);
    cairo_move_to(cr, -9, -40);
    cairo_line_to(cr, -10, -52);
    cairo_line_to(cr, -4, -45);
    cairo_line_to(cr, 0, -54);
    cairo_line_to(cr, 4, -45);
    cairo_line_to(cr, 10, -52);
    cairo_line_to(cr, 9, -40);
    cairo_close_path(cr);
    FillLine(cr, kYellow, kBlack, 1.2);
    // A red shield on the breast.
    cairo_move_to(cr, -7, -6);
    cairo_line_to(cr, 7, -6);
    cairo_line_to(cr, 7, 4);
    // The second control point equals the end point, here and mirrored in the next curve, so the
    // sides meet in a point at (0, 14) instead of a round base.
    cairo_curve_to(cr, 7, 10, 0, 14, 0, 14);
    cairo_curve_to(cr, 0, 14, -7, 10, -7, 4);
    cairo_close_path(cr);
    FillLine(cr, kRed, kYellow, 1.2);
    cairo_restore(cr);
}

// Draws a stem from (x0, y0) to (x1, y1) and then the flower over its upper end. The stem is
// stroked twice along the same curve, 4.5 wide in black and 2.5 in green, which leaves a black
// edge of 1 on each side. The path is rebuilt because stroking consumes it.
void Tulip(cairo_t* cr, double x0, double y0, double x1, double y1, Colour petal) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2 + 20, x1, y1);
    Stroke(cr, kBlack, 4.5);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2 + 20, x1, y1);
    Stroke(cr, kGreen, 2.5);
    cairo_move_to(cr, x1 - 11, y1 - 16);
    cairo_line_to(cr, x1 - 5, y1 - 6);
    cairo_line_to(cr, x1, y1 - 18);
    cairo_line_to(cr, x1 + 5, y1 - 6);
    cairo_line_to(cr, x1 + 11, y1 - 16);
    cairo_curve_to(cr, x1 + 12, y1 + 2, x1 + 6, y1 + 6, x1, y1 + 6);
    cairo_curve_to(cr, x1 - 6, y1 + 6, x1 - 12, y1 + 2, x1 - 11, y1 - 16);
    cairo_close_path(cr);
    FillLine(cr, petal, kBlack, 1.4);
}

// Draws the middle of a value 1 card. The laurels come in pairs whose angles add up to pi, such as
// 0.58 and 0.42, so the second sprig mirrors the first across the vertical axis. A change to one
// needs the matching change to the other.
void Ace(cairo_t* cr, Suit s) {
    const NorthStyle& st = kStyle;
    switch (s) {
        case Suit::Coins: {
            Ornaments::LaurelArc(cr, kCx, kCy, 104, kPi * 0.58, kPi * 0.95, 18, kGreen, kBlack);
            Ornaments::LaurelArc(cr, kCx, kCy, 104, kPi * 0.42, kPi * 0.05, 18, kGreen, kBlack);
            Circle(cr, kCx, kCy, 92);
            FillLine(cr, kYellow, kBlack, 2.2);
            Circle(cr, kCx, kCy, 84);
            Stroke(cr, kRed, 6);
            Set(cr, kBlack);
            // Beads every 10 degrees, gathered into one path for a single fill. They reach from 72
            // to 76, clear of the red ring, which covers 81 to 87.
            for (int i = 0; i < 36; ++i) Circle(cr, kCx + 74 * std::cos(i * kPi / 18), kCy + 74 * std::sin(i * kPi / 18), 2);
            cairo_fill(cr);
            // Must follow the rings, since the wings overlap them: the wing tip (56, -50) lands
            // 62.7 across and 54 above the centre, about 83 units out.
            Eagle(cr, kCx, kCy + 2, 1.12);
            Ornaments::Flourish(cr, kCx, kCy - 130, 100, kRed, 3);
            Ornaments::Flourish(cr, kCx, kCy + 130, 100, kRed, 3);
            break;
        }
        case Suit::Cups:
            // A great goblet with tulips rising from it.
            Tulip(cr, kCx, kCy - 60, kCx - 44, kCy - 130, kRed);
            Tulip(cr, kCx, kCy - 60, kCx + 44, kCy - 130, kRed);
            Tulip(cr, kCx, kCy - 60, kCx, kCy - 150, kBlue);
            // Drawn after the tulips to hide the feet of their stems. The cup's top is at kCy -
            // 75, and the stems start 15 below that.
            NorthSuits::Cup(cr, st, kCx, kCy + 40, 230);
            break;
        case Suit::Swords:
            Ornaments::LaurelArc(cr, kCx, kCy + 10, 76, kPi * 0.55, kPi * 1.2, 16, kGreen, kBlack);
            Ornaments::LaurelArc(cr, kCx, kCy + 10, 76, kPi * 0.45, -kPi * 0.2, 16, kGreen, kBlack);
            // Both control points lie left of the ends, which gives the bow. The heights are
            // absolute, so they won't follow a change of kHeight as the laurels do.
            NorthSuits::Sword(cr, st, kCx + 4, 334, kCx - 34, 262, kCx - 44, 130, kCx + 26, 54, 22);
            break;
        default:
            Ornaments::LaurelArc(cr, kCx, kCy + 30, 70, kPi * 0.5, kPi * 1.25, 17, kGreen, kBlack);
            Ornaments::LaurelArc(cr, kCx, kCy + 30, 70, kPi * 0.5, -kPi * 0.25, 17, kGreen, kBlack);
            NorthSuits::Baton(cr, st, kCx - 10, 372, kCx + 10, 58, 30);
            // A red ribbon wound round it.
            cairo_move_to(cr, kCx - 64, kCy + 34);
            cairo_curve_to(cr, kCx - 20, kCy - 4, kCx + 20, kCy + 70, kCx + 64, kCy + 30);
            // Same two-pass outline as the tulip stems: 12 under 8 leaves 2 of black on each side.
            Stroke(cr, kBlack, 12);
            cairo_move_to(cr, kCx - 64, kCy + 34);
            cairo_curve_to(cr, kCx - 20, kCy - 4, kCx + 20, kCy + 70, kCx + 64, kCy + 30);
            Stroke(cr, kRed, 8);
            break;
    }
}

// Values 8 and up go to the figures, 1 to Ace and 2 to 7 to Pips. The stock has to come first
// because it is the background, and the index comes after the middle so that no artwork covers it.
void Face(cairo_t* cr, Suit s, int value) {
    NorthSuits::Stock(cr, kStyle);
    if (value >= 8) NorthFigures::Paint(cr, kStyle, kDress, s, value);
    else if (value == 1) Ace(cr, s);
    else NorthSuits::Pips(cr, kStyle, s, value);
    NorthSuits::Index(cr, kStyle, s, value);
    // The settebello and the re bello, marked at both ends of the card.
    if (s == Suit::Coins && (value == 7 || value == 10)) {
        Ornaments::Distinction(cr, kCx, 30, 22);
        Ornaments::Distinction(cr, kCx, kH - 30, 22);
    }
}

// Green ground and an ivory check of bands, a red-ringed rosette in the middle.
void Back(cairo_t* cr) {
    const double in = CardPainter::kBackInset;
    // The cairo_restore after the lattice has no matching save in this function, so BackField has
    // to leave one open.
    CardPainter::BackField(cr, Hex(0x1E6B3A));
    const double step = 34;
    Set(cr, WithAlpha(palette::kIvory, 0.85));
    cairo_set_line_width(cr, 6);
    // Two 45 degree lines start from each point on the top edge, one running right and one left.
    // The range extends kH beyond both sides because a line shifts by kH on its way down, and the
    // lower corners would otherwise stay bare.
    for (double d = -kH; d < kW + kH; d += step) {
        cairo_move_to(cr, d + std::fmod(kCx, step), 0);
        cairo_line_to(cr, d + std::fmod(kCx, step) + kH, kH);
        cairo_move_to(cr, d + std::fmod(kCx, step), 0);
        cairo_line_to(cr, d + std::fmod(kCx, step) - kH, kH);
    }
    // One stroke for the whole lattice: the ink is translucent, so stroking line by line would
    // make the crossings denser than the bands.
    cairo_stroke(cr);
    cairo_restore(cr);
    CardPainter::Shape(cr, in + 5);
    Set(cr, kRed);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Ellipse(cr, kCx, kCy, 62, 80);
    FillLine(cr, palette::kIvory, kRed, 7);
    // The oval is built again because the fill and stroke above used up its path. This thin black
    // line runs down the middle of the red ring.
    Ellipse(cr, kCx, kCy, 62, 80);
    Stroke(cr, kBlack, 1.5);
    NorthSuits::Coin(cr, kStyle, kCx, kCy, 96);
}
}  // namespace

// Appends 41 pictures to out and leaves what it already holds. Names are the suit's letter and the
// unpadded value, 1 to 10. The lambda copies s and v, since references to the loop variables would
// dangle when the picture is drawn later.
void PiacentinePainter::Add(Pictures& out) {
    const std::string dir = "CardTexture/卡牌4/";
    for (Suit s : {Suit::Batons, Suit::Coins, Suit::Cups, Suit::Swords})
        for (int v = 1; v <= 10; ++v)
            out.push_back({dir + SuitSymbols::Letter(s) + std::to_string(v), CardPainter::kWidth, CardPainter::kHeight,
                           [s, v](cairo_t* cr) { Face(cr, s, v); }, {}});
    out.push_back({dir + "Back_Piacentine", CardPainter::kWidth, CardPainter::kHeight, Back, {}});
}

}  // namespace artgen
