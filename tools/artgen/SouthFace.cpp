/*
 * Paints a complete face for either southern deck and queues a deck's 40 faces as pictures to be
 * painted later. Paint lays the card stock, then the ace, the pips or the figure that the value
 * calls for, then the two corner indices on top, and last two marks on the 7 and 10 of coins. Pip
 * positions come from the two layout helpers, while the aces are composed by hand from the suit's
 * sign and the ornament helpers. The helpers share only the cairo context, where a shape's path
 * must be used up before the next shape begins.
 */
#include "SouthFace.hpp"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CardPainter.hpp"
#include "Fonts.hpp"
#include "Ornaments.hpp"
#include "SouthFigures.hpp"
#include "SouthPalette.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kW = CardPainter::kWidth, kH = CardPainter::kHeight;
constexpr double kCx = kW / 2, kCy = kH / 2;

void Keyed(cairo_t* cr, Colour fill, const south::Inks& k, double w) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Set(cr, k.key);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// One long sign's place: its position in card pixels, the size passed to the drawing call and its
// lean in radians.
struct Spot {
    double x, y, size, angle;
};

// Swords and cudgels in upright rows, none touching another: the southern way of laying them.
// Tall swords side by side are set at staggered heights, so that their guards never meet.
std::vector<Spot> LongLayout(Suit s, int n) {
    const bool swords = s == Suit::Swords;
    // The pair stands 84 apart, one 26 above the middle and the other 26 below, so the two guards
    // end up 52 apart in height.
    if (n == 2 && swords) return {{kCx - 42, kCy - 26, 266, 0}, {kCx + 42, kCy + 26, 266, 0}};
    if (n == 3 && swords)
        return {{kCx - 64, kCy + 34, 214, 0}, {kCx, kCy - 34, 214, 0}, {kCx + 64, kCy + 34, 214, 0}};
    if (n == 2) return {{kCx - 40, kCy, 290, -0.05}, {kCx + 40, kCy, 290, 0.05}};
    if (n == 3) return {{kCx - 62, kCy, 228, -0.04}, {kCx, kCy, 228, 0}, {kCx + 62, kCy, 228, 0.04}};
    std::vector<int> rows;
    switch (n) {
        case 4: rows = {2, 2}; break;
        case 5: rows = {2, 1, 2}; break;
        // Rows of three only in the middle, where no index is in the way.
        case 6: rows = {2, 2, 2}; break;
        case 7: rows = {2, 3, 2}; break;
        default: rows = {1};
    }
    // More rows mean shorter signs: 290 for a single row, 174 for two and 124 for three. The row
    // centres below are chosen to match, 200 apart for two rows and 134 for three, so a size and
    // its row spacing must change together.
    const double size = rows.size() == 1 ? 290 : rows.size() == 2 ? 174 : 124;
    const double rowY[3][3] = {{0, 0, 0}, {-100, 100, 0}, {-134, 0, 134}};
    std::vector<Spot> spots;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int count = rows[r];
        const double gap = count == 3 ? 62 : swords ? 80 : 70;
        for (int i = 0; i < count; ++i) {
            // Offsets are counted from the row's middle: a pair gives -0.5 and 0.5, a row of three
            // gives -1, 0 and 1. A pair of swords therefore stands at 40 either side of the centre
            // and leans by 0.02 radians, outwards at the top.
            double u = count == 1 ? 0 : (i - (count - 1) / 2.0);
            spots.push_back({kCx + u * gap, kCy + rowY[rows.size() - 1][r], size, u * 0.04});
        }
    }
    return spots;
}

// Positions are in units of the half spread, from -1 to 1 each way, and Pips scales them to the
// suit. With its half height of 120, the rows of the seven fall at -120, -40, 40 and 120, which is
// 80 apart for cups of size 72.
std::vector<std::pair<double, double>> RoundLayout(int n) {
    switch (n) {
        case 2: return {{0, -1}, {0, 1}};
        case 3: return {{0, -1}, {0, 0}, {0, 1}};
        case 4: return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        case 5: return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
        case 6: return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        // Four rows, so that even the tall cups never touch.
        case 7: return {{-1, -1}, {1, -1}, {0, -1.0 / 3}, {-1, 1.0 / 3}, {1, 1.0 / 3}, {-1, 1}, {1, 1}};
        default: return {{0, 0}};
    }
}

// An open crown of five pearled points, `w` wide, its band's bottom at y.
void Crown(cairo_t* cr, const south::Inks& k, double cx, double y, double w) {
    // Heights follow from the width, so a crown keeps its proportions at any size. At w = 70, h is
    // 38.5 and the middle pearl is centred about 40 above y.
    const double h = w * 0.55;
    cairo_move_to(cr, cx - w / 2, y);
    cairo_line_to(cr, cx - w / 2 - w * 0.04, y - h * 0.75);
    for (int i = 0; i < 4; ++i) {
        double x0 = cx - w / 2 + w * i / 4, x1 = x0 + w / 4;
        cairo_curve_to(cr, x0 + w * 0.06, y - h * 0.4, x1 - w * 0.06, y - h * 0.4, x1, y - h * (i == 1 || i == 2 ? 0.95 : 0.85));
    }
    cairo_line_to(cr, cx + w / 2 + w * 0.04, y - h * 0.75);
    cairo_line_to(cr, cx + w / 2, y);
    cairo_close_path(cr);
    Keyed(cr, k.yellow, k, 2);
    // The pearls sit on the outline's points and repeat its quarter steps and its outward flare of
    // 0.04 w at the ends, so a change to the outline must be made here too. They share one path
    // and are painted by a single call.
    for (int i = 0; i <= 4; ++i) {
        double x = cx - w / 2 + w * i / 4, top = y - h * (i == 2 ? 1.05 : i == 0 || i == 4 ? 0.8 : 0.92);
        Circle(cr, x + (i == 0 ? -w * 0.04 : i == 4 ? w * 0.04 : 0), top, w * 0.055);
    }
    Keyed(cr, k.yellow, k, 1.6);
    // The band goes on after the points and pearls, hiding the lower part of the points behind it.
    cairo_rectangle(cr, cx - w / 2, y - h * 0.3, w, h * 0.3);
    Keyed(cr, k.yellow, k, 2);
    for (int i = -1; i <= 1; ++i) {
        Ellipse(cr, cx + i * w * 0.3, y - h * 0.15, w * 0.06, h * 0.09);
        Keyed(cr, i == 0 ? k.red : k.blue, k, 1.2);
    }
}

// A banner scroll across (cx, cy), `w` wide, its tails folded back.
void Scroll(cairo_t* cr, const south::Inks& k, double cx, double cy, double w, Colour c) {
    const double h = 20;
    // The tails are painted first, in a darker tone and 6 lower, so that the body covers their
    // inner 14 pixels and they seem to pass behind it. They reach 20 beyond each end: a scroll
    // with w = 100 measures 140 from tip to tip.
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * w / 2;
        cairo_move_to(cr, x - side * 14, cy - h / 2 + 6);
        cairo_line_to(cr, x + side * 20, cy - h / 2 + 6);
        cairo_line_to(cr, x + side * 10, cy + h / 2 - 2 + 6);
        cairo_line_to(cr, x + side * 20, cy + h / 2 + 8 + 6);
        cairo_line_to(cr, x - side * 14, cy + h / 2 + 6);
        cairo_close_path(cr);
        Keyed(cr, Darken(c, 0.25), k, 1.8);
    }
    cairo_move_to(cr, cx - w / 2, cy - h / 2);
    // The top and bottom edges bend the same way, up on the left and down on the right, so the
    // ribbon waves while staying 20 thick.
    cairo_curve_to(cr, cx - w / 4, cy - h / 2 - 8, cx + w / 4, cy - h / 2 + 8, cx + w / 2, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    cairo_curve_to(cr, cx + w / 4, cy + h / 2 + 8, cx - w / 4, cy + h / 2 - 8, cx - w / 2, cy + h / 2);
    cairo_close_path(cr);
    Keyed(cr, c, k, 1.8);
}

// Leafy sprigs sprouting from a cudgel: the ace of clubs grows.
void Leaf(cairo_t* cr, const south::Inks& k, double x, double y, double angle, double len) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_close_path(cr);
    Keyed(cr, k.green, k, 1.5);
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.85, 0);
    Set(cr, k.greenDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Palermo's eagle, wings spread and crowned, bearing the coin on its breast.
void Eagle(cairo_t* cr, const south::Inks& k, double cx, double cy) {
    const Colour plume = Hex(0x2E2824), vein = Hex(0x6B5D52);
    // Tail feathers.
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 70);
        cairo_rotate(cr, i * 0.28);
        // The feathers fan from one pivot inside the body's lower end and shorten outwards: 78 in
        // the middle, then 70 and 62. The vein stops 12 short of the tip in each.
        RoundedRect(cr, -11, 0, 22, 78 - std::abs(i) * 8, 10);
        Keyed(cr, plume, k, 1.6);
        cairo_move_to(cr, 0, 8);
        cairo_line_to(cr, 0, 66 - std::abs(i) * 8);
        Set(cr, vein);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        // Primaries fanning out and up from the shoulder.
        for (int i = 0; i < 6; ++i) {
            // From steeply up to a little below level; the left wing mirrors the right.
            const double a = -0.95 + i * 0.27, len = 104 - i * 7;
            cairo_save(cr);
            cairo_translate(cr, cx + side * 26, cy - 36);
            cairo_rotate(cr, side < 0 ? kPi - a : a);
            RoundedRect(cr, 0, -11, len, 22, 11);
            Keyed(cr, plume, k, 1.6);
            cairo_move_to(cr, 14, 0);
            cairo_line_to(cr, len - 12, 0);
            Set(cr, vein);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The wing's arm over the feathers' roots.
        cairo_move_to(cr, cx + side * 20, cy - 60);
        cairo_curve_to(cr, cx + side * 60, cy - 100, cx + side * 90, cy - 100, cx + side * 106, cy - 92);
        cairo_curve_to(cr, cx + side * 84, cy - 72, cx + side * 60, cy - 40, cx + side * 30, cy - 10);
        cairo_close_path(cr);
        Keyed(cr, plume, k, 1.6);
        // Talons.
        cairo_move_to(cr, cx + side * 22, cy + 56);
        cairo_line_to(cr, cx + side * 30, cy + 84);
        Set(cr, k.key);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The path is kept for a second, narrower stroke: 5.5 of gold over 9 of key colour leaves
        // a dark edge of 1.75 on each side.
        cairo_stroke_preserve(cr);
        Set(cr, k.yellow);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
        for (int t = -1; t <= 1; ++t) {
            cairo_move_to(cr, cx + side * 30, cy + 84);
            cairo_line_to(cr, cx + side * 30 + t * 9 + side * 3, cy + 96);
        }
        Set(cr, k.key);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Body and neck.
    Ellipse(cr, cx, cy, 44, 74);
    Keyed(cr, plume, k, 2);
    cairo_move_to(cr, cx - 16, cy - 60);
    cairo_curve_to(cr, cx - 20, cy - 90, cx + 20, cy - 90, cx + 16, cy - 60);
    cairo_close_path(cr);
    Keyed(cr, plume, k, 2);
    // Head turned to the left, with a hooked gold beak.
    const double hx = cx - 4, hy = cy - 100;
    // The beak comes before the head so that the head's circle, 20 in radius, covers its root and
    // leaves only the hook showing.
    cairo_move_to(cr, hx - 18, hy - 2);
    cairo_curve_to(cr, hx - 30, hy - 8, hx - 42, hy, hx - 40, hy + 12);
    cairo_curve_to(cr, hx - 36, hy + 8, hx - 30, hy + 8, hx - 16, hy + 10);
    cairo_close_path(cr);
    Keyed(cr, k.yellow, k, 1.8);
    Circle(cr, hx, hy, 20);
    Keyed(cr, plume, k, 2);
    Circle(cr, hx - 8, hy - 4, 4.5);
    Keyed(cr, k.yellow, k, 1.2);
    Circle(cr, hx - 8.5, hy - 4, 1.8);
    Set(cr, k.key);
    cairo_fill(cr);
    Crown(cr, k, hx + 2, hy - 14, 40);
}

}  // namespace

void SouthFace::Index(cairo_t* cr, SouthDeck d, Suit s, int value) {
    const std::string label = std::to_string(value);
    const bool two = label.size() > 1;
    const Colour ink = SouthSuits::Ink(d, s);
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        // A half turn about the card's centre takes the point (34, 62) to (kW - 34, kH - 62), so
        // both corners use the same coordinates and match exactly.
        if (corner == 1) {
            cairo_translate(cr, kCx, kCy);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -kCx, -kCy);
        }
        if (d == SouthDeck::Siciliane) {
            // The Sicilian index sits in a small ruled box.
            RoundedRect(cr, 14, 18, 40, 96, 7);
            Set(cr, WithAlpha(ink, 0.07));
            cairo_fill_preserve(cr);
            Set(cr, ink);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        // The number, its bar and the sign below share the centre line x = 34, which is also the
        // middle of the Sicilian box, 14 to 54. Only the 10 has two digits, so it alone gets the
        // factor below 1.
        TextPath(cr, Font::Black, d == SouthDeck::Siciliane ? 46 : 52, label, 34, 62, Align::Centre,
                 two ? (d == SouthDeck::Siciliane ? 0.62 : 0.72) : 1.0);
        // The bar joins the number's path, so the one fill below paints both in the suit's ink.
        if (label == "6" || label == "9") cairo_rectangle(cr, 23, 67, 22, 3.5);  // tells 6 from an upturned 9
        Set(cr, ink);
        cairo_fill(cr);
        // Long signs are drawn larger and laid aslant, to fit the same small space under the
        // number as a coin or cup.
        const bool slim = s == Suit::Swords || s == Suit::Batons;
        SouthSuits::Draw(cr, d, s, 34, 92, slim ? 40 : 28, slim ? -0.6 : 0, false);
        cairo_restore(cr);
    }
}

void SouthFace::Pips(cairo_t* cr, SouthDeck d, Suit s, int value) {
    if (s == Suit::Swords || s == Suit::Batons) {
        for (const Spot& p : LongLayout(s, value)) {
            // The swords right of the middle are mirrored: a knuckle guard faces inwards, away from the index.
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            if (p.x > kCx + 1) cairo_scale(cr, -1, 1);
            // Mirroring also reverses the sense of rotation, so the angle is negated to keep the
            // lean that the layout asked for. The 1 pixel margin leaves a sign on the centre line
            // unmirrored.
            SouthSuits::Draw(cr, d, s, 0, 0, p.size, p.x > kCx + 1 ? -p.angle : p.angle);
            cairo_restore(cr);
        }
        return;
    }
    // Narrow enough that the outer pips keep clear of the index box.
    const double hw = s == Suit::Coins ? 42 : 44, hh = 120, size = s == Suit::Coins ? 58 : 72;
    for (auto [u, v] : RoundLayout(value)) SouthSuits::Draw(cr, d, s, kCx + u * hw, kCy + v * hh, size);
}

void SouthFace::NapoletaneAce(cairo_t* cr, Suit s) {
    const auto& k = south::kNapoletane;
    switch (s) {
        case Suit::Coins:
            // The crowned coin in a wreath, a ribbon tied beneath.
            Ornaments::LaurelArc(cr, kCx, kCy + 4, 88, kPi * 0.64, kPi * 1.36, 16, k.green, k.greenDark);
            Ornaments::LaurelArc(cr, kCx, kCy + 4, 88, kPi * 0.36, -kPi * 0.36, 16, k.green, k.greenDark);
            SouthSuits::Draw(cr, SouthDeck::Napoletane, s, kCx, kCy + 4, 150);
            Crown(cr, k, kCx, kCy - 80, 70);
            Scroll(cr, k, kCx, kCy + 108, 100, k.red);
            break;
        case Suit::Cups:
            Ornaments::LaurelArc(cr, kCx, kCy + 26, 88, kPi * 0.55, kPi * 1.15, 15, k.green, k.greenDark);
            Ornaments::LaurelArc(cr, kCx, kCy + 26, 88, kPi * 0.45, -kPi * 0.15, 15, k.green, k.greenDark);
            SouthSuits::Draw(cr, SouthDeck::Napoletane, s, kCx, kCy + 14, 205);
            Scroll(cr, k, kCx, kCy - 118, 104, k.blue);
            break;
        case Suit::Swords:
            // The sword through a laurel crown.
            SouthSuits::Draw(cr, SouthDeck::Napoletane, s, kCx, kCy + 6, 316);
            Ornaments::LaurelArc(cr, kCx, kCy - 40, 44, kPi * 0.5, kPi * 1.5, 12, k.green, k.greenDark);
            Ornaments::LaurelArc(cr, kCx, kCy - 40, 44, kPi * 0.5, -kPi * 0.5, 12, k.green, k.greenDark);
            Scroll(cr, k, kCx, kCy + 140, 96, k.red);
            break;
        default:
            // The great knotted club, leafing where it was lopped.
            // The leaves first, so that their stalks tuck under the bark.
            Leaf(cr, k, kCx - 14, kCy - 104, -2.5, 44);
            Leaf(cr, k, kCx - 14, kCy - 98, -3.2, 34);
            Leaf(cr, k, kCx + 26, kCy - 40, -0.6, 44);
            Leaf(cr, k, kCx + 26, kCy - 34, 0.1, 32);
            Leaf(cr, k, kCx - 18, kCy + 30, 3.6, 36);
            SouthSuits::Draw(cr, SouthDeck::Napoletane, s, kCx, kCy, 350, 0.1);
            break;
    }
}

void SouthFace::SicilianeAce(cairo_t* cr, Suit s) {
    const auto& k = south::kSiciliane;
    switch (s) {
        case Suit::Coins:
            // Scaled to keep its wingtips clear of the index boxes.
            cairo_save(cr);
            cairo_translate(cr, kCx, kCy + 10);
            cairo_scale(cr, 0.84, 0.84);
            // The eagle is drawn about the origin because the translation has already placed it.
            // Its wings reach about 109 to each side, which the scale brings down to about 92, and
            // the coin's size of 92 comes out near 77.
            Eagle(cr, k, 0, 0);
            SouthSuits::Draw(cr, SouthDeck::Siciliane, s, 0, -4, 92);
            cairo_restore(cr);
            break;
        case Suit::Cups: {
            // The cup under a rayed glory.
            for (int i = 0; i < 16; ++i) {
                // The 16 rays fan 1.2 radians to either side of straight up, alternately 96 and 78
                // long. They start 40 from their centre, and the cup is painted afterwards over
                // whatever it overlaps.
                double a = -kPi / 2 + (i - 7.5) * 0.16;
                cairo_move_to(cr, kCx + 40 * std::cos(a), kCy - 70 + 40 * std::sin(a));
                cairo_line_to(cr, kCx + (i % 2 ? 78 : 96) * std::cos(a), kCy - 70 + (i % 2 ? 78 : 96) * std::sin(a));
            }
            Set(cr, k.yellowDark);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            SouthSuits::Draw(cr, SouthDeck::Siciliane, s, kCx, kCy + 10, 220);
            Scroll(cr, k, kCx, kCy + 138, 92, k.green);
            break;
        }
        case Suit::Swords:
            // A crowned sword, a ribbon across its hilt.
            SouthSuits::Draw(cr, SouthDeck::Siciliane, s, kCx, kCy + 20, 330);
            Crown(cr, k, kCx, kCy - 70, 64);
            Scroll(cr, k, kCx, kCy + 150, 100, k.red);
            break;
        default:
            Leaf(cr, k, kCx + 6, kCy - 150, -0.8, 40);
            Leaf(cr, k, kCx + 6, kCy - 146, -0.1, 30);
            Leaf(cr, k, kCx - 24, kCy - 20, 3.5, 36);
            SouthSuits::Draw(cr, SouthDeck::Siciliane, s, kCx, kCy, 350, -0.08);
            Scroll(cr, k, kCx, kCy + 40, 120, k.blue);
            break;
    }
}

void SouthFace::Ace(cairo_t* cr, SouthDeck d, Suit s) {
    if (d == SouthDeck::Napoletane) NapoletaneAce(cr, s);
    else SicilianeAce(cr, s);
}

// The index is painted after the picture, so a pip, wing or hem that strays into a corner goes
// under the number. Values of 8 and above go to the figures, which leaves 2 to 7 for the pips.
void SouthFace::Paint(cairo_t* cr, SouthDeck d, Suit s, int value) {
    CardPainter::Stock(cr, true);
    if (value >= 8) SouthFigures::Paint(cr, d, s, value);
    else if (value == 1) Ace(cr, d, s);
    else Pips(cr, d, s, value);
    Index(cr, d, s, value);
    if (s == Suit::Coins && (value == 7 || value == 10)) {
        // In the free corners, clear of the re's crown and the settebello's top pips.
        Ornaments::Distinction(cr, kW - 34, 34, 22);
        Ornaments::Distinction(cr, 34, kH - 34, 22);
    }
}

// Nothing is painted here: each picture holds a function that paints its face when called. The
// suit and value are captured by value because the loop variables are gone by then. No separator
// is added after dir, so it must end with its own slash.
void SouthFace::AddFaces(Pictures& out, SouthDeck d, const std::string& dir) {
    for (Suit s : {Suit::Batons, Suit::Coins, Suit::Cups, Suit::Swords})
        for (int v = 1; v <= 10; ++v)
            out.push_back({dir + SuitSymbols::Letter(s) + std::to_string(v), CardPainter::kWidth, CardPainter::kHeight,
                           [d, s, v](cairo_t* cr) { Paint(cr, d, s, v); }, {}});
}

}  // namespace artgen
