/*
 * Paints the forty cards and the back of one northern deck and registers them as pictures to be
 * drawn later. Add stores a callback for each picture; a card's callback runs Face, which lays the
 * stock, then an ace, pips or a figure, then the index on top. The deck's look sits in two
 * constant tables, kStyle and kDress, which are passed to the shared NorthSuits and NorthFigures
 * painters. The aces and the back are composed here from those painters, ornaments and hand-placed
 * paths.
 */
#include "TrevigianePainter.hpp"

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
// Drawings below mix offsets from this centre with plain coordinates such as 330 or 56, so a new
// card size would move some parts and not others.
constexpr double kCx = kW / 2, kCy = kH / 2;

// The Trevigiane's Venetian inks: old gold and ochre, a wine red, a lagoon blue and a sage green,
// outlined in a warm brown-black.
constexpr Colour kGold = Hex(0xE6B74C);
constexpr Colour kOchre = Hex(0xC07A22);
constexpr Colour kWine = Hex(0x9A1F33);
constexpr Colour kLagoon = Hex(0x2F6496);
constexpr Colour kSage = Hex(0x4D8A3E);
constexpr Colour kLine = Hex(0x2A211C);
constexpr Colour kTeal = Hex(0x11606C);

// Designated initialisers must keep the order in which the struct declares its members, and a
// member left out takes its default.
const NorthStyle kStyle{
    .line = kLine,
    .inks = {Hex(0x78681E), Hex(0xB1406C), Hex(0x1767C3), Hex(0x0F4D37)},
    .frame = Hex(0x3D6E8C),
    .coinFace = kGold,
    .coinRing = kOchre,
    .coinPetal = kWine,
    .coinHeart = kGold,
    .coinLeaf = kSage,
    .coinPetals = 6,
    .coinRays = true,
    .cupMetal = kGold,
    .cupShade = Hex(0xA0701E),
    .cupBowl = kLagoon,
    .cupBand = kWine,
    .cupLid = true,
    .blade = Hex(0xB2C2D2),
    .bladeShade = Hex(0x5F7690),
    .hilt = kGold,
    .grip = kWine,
    .wood = Hex(0xB4652B),
    .woodShade = Hex(0x7A3D15),
    .band = kSage,
    .knob = kGold,
};

const NorthDress kDress{
    .coat = {Hex(0xD9A23A), Hex(0xB3262E), kLagoon, kSage},
    .cloak = {kWine, kLagoon, kWine, Hex(0x5E3F86)},
    .trim = Hex(0xEBC96E),
    .hose = Hex(0x3B3B5A),
    .ground = Hex(0xDDE8EE),
    .horse = {Hex(0xE8E4DC), Hex(0x8E552C), Hex(0x3E3A3A), Hex(0xB0703C)},
    .niche = true,
    .tallCap = true,
    .mirrored = true,
    .faces = 1,
};

// The winged lion of Saint Mark seen from the front, over his open book: the ace of coins.
void Lion(cairo_t* cr, double cx, double cy, double k) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 12, -8);
        cairo_curve_to(cr, side * 30, -36, side * 56, -54, side * 80, -58);
        for (int f = 0; f < 7; ++f) {
            // Steps down the wing's outer edge. Each curve bulges outwards and ends at (x, y - 2),
            // which makes the scalloped feathers: the first ends near (73, -46), the last at (32,
            // 38). The 7.0 keeps the division from truncating to zero.
            const double t = (f + 1) / 7.0;
            const double x = side * (80 - 48 * t), y = -58 + 98 * t;
            cairo_curve_to(cr, x + side * 10, y - 6, x + side * 4, y + 2, x, y - 2);
        }
        cairo_line_to(cr, side * 14, 16);
        cairo_close_path(cr);
        Set(cr, kGold);
        cairo_fill_preserve(cr);
        Stroke(cr, kLine, 1.4);
        for (int f = 1; f < 4; ++f) {
            cairo_move_to(cr, side * 16, -4 + f * 6);
            cairo_line_to(cr, side * (68 - f * 9), -48 + f * 20);
        }
        Stroke(cr, kOchre, 1.3);
    }
    // The mane reaches 32 from the same centre, so a pale rim two units wide stays visible round
    // it.
    Circle(cr, 0, -6, 34);
    FillLine(cr, Hex(0xF6E2A0), kLine, 1.4);
    // The open book under the paws.
    cairo_move_to(cr, -30, 30);
    cairo_curve_to(cr, -14, 26, -4, 28, 0, 32);
    cairo_curve_to(cr, 4, 28, 14, 26, 30, 30);
    cairo_line_to(cr, 30, 50);
    cairo_curve_to(cr, 14, 46, 4, 48, 0, 52);
    cairo_curve_to(cr, -4, 48, -14, 46, -30, 50);
    cairo_close_path(cr);
    FillLine(cr, palette::kIvory, kLine, 1.4);
    cairo_move_to(cr, 0, 32);
    cairo_line_to(cr, 0, 52);
    Stroke(cr, kLine, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, side * 14, 30, 8, 6);
        FillLine(cr, kGold, kLine, 1.3);
    }
    // Mane, face, muzzle.
    for (int i = 0; i < 14; ++i) Circle(cr, 24 * std::cos(i * kPi / 7), -6 + 24 * std::sin(i * kPi / 7), 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillLine(cr, kOchre, kLine, 1.3);
    Circle(cr, 0, -6, 18);
    FillLine(cr, kGold, kLine, 1.3);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, side * 7, -11, 2.6, 2.2);
        Set(cr, kLine);
        cairo_fill(cr);
        Circle(cr, side * 4.5, 2, 5);
        FillLine(cr, Hex(0xF6E2A0), kLine, 1.1);
    }
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 4, -4);
    cairo_line_to(cr, 0, 1);
    cairo_close_path(cr);
    Set(cr, kLine);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each ace is its own composition; any suit other than coins, cups and swords gets the baton.
void Ace(cairo_t* cr, Suit s) {
    const NorthStyle& st = kStyle;
    switch (s) {
        case Suit::Coins: {
            // A rayed gold rim round a lagoon-blue field.
            StarPath(cr, kCx, kCy, 100, 88, 32, 0);
            FillLine(cr, kOchre, kLine, 1.4);
            Circle(cr, kCx, kCy, 88);
            FillLine(cr, kGold, kLine, 2);
            Circle(cr, kCx, kCy, 76);
            FillLine(cr, kLagoon, kLine, 1.6);
            // At this scale the wing tips lie about 96 from the card's centre, past the blue
            // field's 76 and the gold rim's 88, so the lion has to be painted after both.
            Lion(cr, kCx, kCy + 2, 0.98);
            Ornaments::Flourish(cr, kCx, kCy - 132, 100, kLagoon, 3);
            Ornaments::Flourish(cr, kCx, kCy + 132, 100, kLagoon, 3);
            break;
        }
        case Suit::Cups:
            Ornaments::LaurelArc(cr, kCx, kCy + 40, 100, kPi * 0.6, kPi * 1.1, 17, kSage, kLine);
            // Mirrors the branch above: each angle is pi minus its partner, 0.6 pi giving 0.4 pi
            // and 1.1 pi giving -0.1 pi.
            Ornaments::LaurelArc(cr, kCx, kCy + 40, 100, kPi * 0.4, -kPi * 0.1, 17, kSage, kLine);
            NorthSuits::Cup(cr, st, kCx, kCy + 10, 250);
            break;
        case Suit::Swords: {
            NorthSuits::Sword(cr, st, kCx + 4, 330, kCx - 36, 258, kCx - 44, 130, kCx + 24, 56, 22);
            // The blade runs through a crown.
            const double y = 150;
            // The crown's hoop, stroked dark at 6 and then gold at 3.5, which leaves 1.25 of
            // outline on each side.
            Ellipse(cr, kCx - 20, y + 14, 34, 9);
            Stroke(cr, kLine, 6);
            Ellipse(cr, kCx - 20, y + 14, 34, 9);
            Stroke(cr, kGold, 3.5);
            cairo_move_to(cr, kCx - 54, y + 14);
            for (int i = 0; i < 5; ++i) {
                // Five points share the hoop's width of 68, so each is 13.6 wide, with its peak
                // halfway at y - 14 and the dip after it at y + 2. The first runs from kCx - 54 to
                // kCx - 40.4.
                const double x0 = kCx - 54 + 68 * i / 5.0, x1 = kCx - 54 + 68 * (i + 1) / 5.0;
                cairo_line_to(cr, (x0 + x1) / 2, y - 14);
                cairo_line_to(cr, x1, y + 2);
            }
            cairo_line_to(cr, kCx + 14, y + 14);
            // The lower edge sags like the front of the hoop, so the crown looks round.
            cairo_curve_to(cr, kCx - 10, y + 22, kCx - 30, y + 22, kCx - 54, y + 14);
            cairo_close_path(cr);
            FillLine(cr, kGold, kLine, 1.4);
            for (int i = -1; i <= 1; ++i) Circle(cr, kCx - 20 + i * 18, y + 12, 3);
            Set(cr, kWine);
            cairo_fill(cr);
            // A wine-red banner wound across the blade below the crown.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_move_to(cr, kCx - 78, 262);
                cairo_curve_to(cr, kCx - 40, 214, kCx + 10, 286, kCx + 66, 226);
                Stroke(cr, pass == 0 ? kLine : kWine, pass == 0 ? 13 : 9);
            }
            for (int side = -1; side <= 1; side += 2) {
                // The tails start at the two ends of the banner's curve, so these coordinates must
                // change together with it. The point at 10 between the two at 18 cuts the
                // swallow-tail notch.
                const double x = side < 0 ? kCx - 78 : kCx + 66, y0 = side < 0 ? 262 : 226;
                cairo_move_to(cr, x, y0 - 6);
                cairo_line_to(cr, x + side * 18, y0 - 10);
                cairo_line_to(cr, x + side * 10, y0 + 2);
                cairo_line_to(cr, x + side * 18, y0 + 12);
                cairo_line_to(cr, x, y0 + 6);
                cairo_close_path(cr);
                FillLine(cr, kWine, kLine, 1.3);
            }
            break;
        }
        default:
            NorthSuits::Baton(cr, st, kCx - 8, 374, kCx + 8, 56, 30);
            // A living branch: pairs of leaves budding along the staff.
            for (int k = 0; k < 4; ++k) {
                // The leaf pairs stand 44 apart, from y 110 to 242, and shift left by 2.6 each
                // time to follow the staff's lean.
                const double y = 110 + k * 44, x = kCx + 4 - k * 2.6;
                for (int side = -1; side <= 1; side += 2) {
                    cairo_save(cr);
                    cairo_translate(cr, x + side * 13, y);
                    // Mirrored by side, and opening wider down the staff: 0.9 radians for the top
                    // pair, 1.35 for the lowest.
                    cairo_rotate(cr, side * (0.9 + 0.15 * k));
                    cairo_move_to(cr, 0, 0);
                    cairo_curve_to(cr, -9, -10, -7, -30, 0, -36);
                    cairo_curve_to(cr, 7, -30, 9, -10, 0, 0);
                    FillLine(cr, kSage, kLine, 1.3);
                    cairo_move_to(cr, 0, -2);
                    cairo_line_to(cr, 0, -28);
                    Stroke(cr, Darken(kSage, 0.35), 1.1);
                    cairo_restore(cr);
                }
            }
            cairo_move_to(cr, kCx - 60, kCy + 56);
            cairo_curve_to(cr, kCx - 20, kCy + 20, kCx + 20, kCy + 96, kCx + 60, kCy + 56);
            Stroke(cr, kLine, 12);
            cairo_move_to(cr, kCx - 60, kCy + 56);
            cairo_curve_to(cr, kCx - 20, kCy + 20, kCx + 20, kCy + 96, kCx + 60, kCy + 56);
            Stroke(cr, kLagoon, 8);
            break;
    }
}

// Values run from 1 to 10: 1 is the ace, 2 to 7 are pips, 8 to 10 are figures. The stock comes
// first because the rest is painted over it.
void Face(cairo_t* cr, Suit s, int value) {
    NorthSuits::Stock(cr, kStyle);
    if (value >= 8) NorthFigures::Paint(cr, kStyle, kDress, s, value);
    else if (value == 1) Ace(cr, s);
    else NorthSuits::Pips(cr, kStyle, s, value);
    NorthSuits::Index(cr, kStyle, s, value);
    // The seven and the ten of coins carry an extra mark, placed 30 from the top and 30 from the
    // bottom.
    if (s == Suit::Coins && (value == 7 || value == 10)) {
        Ornaments::Distinction(cr, kCx, 30, 22);
        Ornaments::Distinction(cr, kCx, kH - 30, 22);
    }
}

// Lagoon teal under gold scales, like the roofs and waves of the lagoon, a gold medallion.
void Back(cairo_t* cr) {
    const double in = CardPainter::kBackInset;
    CardPainter::BackField(cr, kTeal);
    const double r = 16;
    Set(cr, WithAlpha(kGold, 0.8));
    cairo_set_line_width(cr, 2.6);
    for (int row = 0; row * r < kH + 2 * r; ++row) {
        // Rows are one radius apart and odd rows shift by one radius, so the lowest point of each
        // arc falls where two arcs of the next row meet. Starting before the left edge and running
        // past the right one leaves no gaps at the sides.
        const double y = row * r;
        for (double x = (row % 2) * r - 2 * r; x < kW + 2 * r; x += 2 * r) {
            // Without a new sub-path cairo would join each arc to the previous one with a straight
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, kPi);
        }
    }
    // One stroke for all the arcs keeps the 0.8 alpha even where they touch; separate strokes
    // would build up darker spots of gold there.
    cairo_stroke(cr);
    // Back makes no matching save itself, so this relies on BackField leaving one open. The border
    // and medallion are drawn after it.
    cairo_restore(cr);
    CardPainter::Shape(cr, in + 5);
    Set(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, kCx, kCy, 66);
    FillLine(cr, kWine, kGold, 7);
    // The thin dark line runs along the middle of the gold ring, since both are centred on radius
    // 66.
    Circle(cr, kCx, kCy, 66);
    Stroke(cr, kLine, 1.5);
    NorthSuits::Coin(cr, kStyle, kCx, kCy, 100);
}
}  // namespace

// Appends 41 pictures to out and leaves what is already there. The suit and value are captured by
// copy because the callbacks are kept after the loops have ended.
void TrevigianePainter::Add(Pictures& out) {
    const std::string dir = "CardTexture/卡牌6/";
    for (Suit s : {Suit::Batons, Suit::Coins, Suit::Cups, Suit::Swords})
        for (int v = 1; v <= 10; ++v)
            out.push_back({dir + SuitSymbols::Letter(s) + std::to_string(v), CardPainter::kWidth, CardPainter::kHeight,
                           [s, v](cairo_t* cr) { Face(cr, s, v); }, {}});
    out.push_back({dir + "Back_Trevigiane", CardPainter::kWidth, CardPainter::kHeight, Back, {}});
}

}  // namespace artgen
