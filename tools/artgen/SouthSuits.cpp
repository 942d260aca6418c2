/*
 * Draws the four suit signs of two southern decks with cairo and hands out the ink colours that go
 * with them. Draw maps a unit box, centred on the origin with y running down, onto the wanted
 * place, turn and height, then passes control to the painter of one sign. The painters work from
 * back to front, so later shapes hide the rough ends of earlier ones. The helpers Fill and Key use
 * up the current path and leave their colour and line settings in the context until Draw restores
 * it.
 */
#include "SouthSuits.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SouthPalette.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;

// Returns a reference to a namespace-level constant, so callers may hold it as long as they like.
// Any deck other than Napoletane gets the Siciliane inks.
const south::Inks& InksOf(SouthDeck d) { return d == SouthDeck::Napoletane ? south::kNapoletane : south::kSiciliane; }

// The key line's width in the current units: a steady two pixels, a little more on a big sign.
double KeyWidth(cairo_t* cr) {
    // A one-pixel step is converted back to user units, and hypot keeps its length right when the
    // sign is rotated. At 100 pixels per unit the result is 0.02, which is two pixels; at 500 it
    // is 0.008, which is four. The change comes at 250.
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    const double pixel = std::hypot(dx, dy);
    return std::max(2.0, 0.008 / pixel) * pixel;
}

// Strokes the current path and clears it. The round caps and joins stay set afterwards, and the
// plain cairo_stroke calls in Sword and Cudgel rely on them.
void Key(cairo_t* cr, const south::Inks& k, double scale = 1) {
    Set(cr, k.key);
    cairo_set_line_width(cr, KeyWidth(cr) * scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The line goes on after the fill and is centred on the edge, so half of its width lies outside
// the shape.
void Fill(cairo_t* cr, Colour c, const south::Inks& k, double scale = 1) {
    Set(cr, c);
    cairo_fill_preserve(cr);
    Key(cr, k, scale);
}

// Only appends to the path, so several petals can share one Fill. The rotation is applied as the
// points are added, and cairo_restore does not drop the path. Angle 0 points up, r0 and r1 are the
// root and tip distances, and half is a control-point offset: the petal's real half width is about
// 0.68 of it.
void Petal(cairo_t* cr, double a, double r0, double r1, double half) {
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -r0);
    cairo_curve_to(cr, -half, -r0 - (r1 - r0) * 0.3, -half * 0.8, -r1, 0, -r1);
    cairo_curve_to(cr, half * 0.8, -r1, half, -r0 - (r1 - r0) * 0.3, 0, -r0);
    cairo_close_path(cr);
    cairo_restore(cr);
}
}  // namespace

// These inks are separate from the flat print colours in Inks. Any suit other than coins, batons
// and cups gets the swords' ink.
Colour SouthSuits::Ink(SouthDeck d, Suit s) {
    // Light to dark: coins, clubs, cups, swords, so that no two meet for any colour vision.
    if (d == SouthDeck::Napoletane) {
        switch (s) {
            case Suit::Coins: return Hex(0x8D6300);
            case Suit::Batons: return Hex(0x08735A);
            case Suit::Cups: return Hex(0x6A0A16);
            default: return Hex(0x1B2C7A);
        }
    }
    switch (s) {
        case Suit::Coins: return Hex(0x8E5E00);
        case Suit::Batons: return Hex(0x0E7C62);
        case Suit::Cups: return Hex(0x650A26);
        default: return Hex(0x172F86);
    }
}

Colour SouthSuits::KeyLine(SouthDeck d) { return InksOf(d).key; }

// Translate, rotate and scale must stay in this order, so that the sign turns about its own centre
// and the centre itself is not scaled. The size must not be zero, because cairo puts a context
// with a singular matrix into an error state.
void SouthSuits::Draw(cairo_t* cr, SouthDeck d, Suit s, double cx, double cy, double size, double angle,
                      bool detail) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // The path is not part of what cairo_save sets aside, so anything the caller left in it would
    // otherwise join the first shape.
    cairo_new_path(cr);
    switch (s) {
        case Suit::Coins: Coin(cr, d, detail); break;
        case Suit::Cups: Cup(cr, d, detail); break;
        case Suit::Swords: Sword(cr, d, detail); break;
        default: Cudgel(cr, d, detail); break;
    }
    cairo_restore(cr);
}

// Builds the coin as shrinking discs, each leaving a ring of the one beneath in view.
void SouthSuits::Coin(cairo_t* cr, SouthDeck d, bool detail) {
    const auto& k = InksOf(d);
    Circle(cr, 0, 0, 0.5);
    Fill(cr, k.yellow, k, 1.3);
    if (d == SouthDeck::Napoletane) {
        // A sun: rays round a red heart holding an eight-petalled flower.
        if (detail) {
            for (int i = 0; i < 24; ++i) {
                double a = i * 2 * kPi / 24;
                cairo_move_to(cr, 0.36 * std::cos(a), 0.36 * std::sin(a));
                cairo_line_to(cr, 0.46 * std::cos(a), 0.46 * std::sin(a));
            }
            Key(cr, k, 0.8);
        }
        Circle(cr, 0, 0, 0.33);
        Fill(cr, k.red, k);
        if (detail) {
            // All eight petals form one path and are filled together. Their roots at 0.05
            // disappear under the centre disc of radius 0.08.
            for (int i = 0; i < 8; ++i) Petal(cr, i * kPi / 4, 0.05, 0.29, 0.085);
            Fill(cr, k.yellow, k, 0.7);
        }
        // Without the flower the centre is drawn larger, to hold its own on the plain red disc.
        Circle(cr, 0, 0, detail ? 0.08 : 0.12);
        Fill(cr, k.blue, k, 0.8);
    } else {
        // A blue band with gold studs round a quatrefoil rose.
        Circle(cr, 0, 0, 0.42);
        Fill(cr, k.blue, k);
        if (detail) {
            for (int i = 0; i < 16; ++i) {
                // The half step puts studs on either side of the axes. At radius 0.38 and 0.022
                // across their own radius they span 0.358 to 0.402, inside the blue band between
                // 0.32 and 0.42.
                double a = (i + 0.5) * 2 * kPi / 16;
                Circle(cr, 0.38 * std::cos(a), 0.38 * std::sin(a), 0.022);
            }
            Set(cr, k.yellow);
            cairo_fill(cr);
        }
        Circle(cr, 0, 0, 0.32);
        Fill(cr, k.yellow, k);
        if (detail) {
            // The leaves sit on the diagonals, between the rose's lobes. Two neighbouring lobes
            // meet 0.152 from the centre, so each leaf shows from there to its tip at 0.27.
            for (int i = 0; i < 4; ++i) Petal(cr, kPi / 4 + i * kPi / 2, 0.04, 0.27, 0.07);
            Fill(cr, k.green, k, 0.7);
        }
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * kPi / 2);
            Circle(cr, 0, -0.13, 0.11);
            cairo_restore(cr);
        }
        // Neighbouring lobes overlap, their centres being 0.184 apart with radii of 0.11. The
        // even-odd rule would leave holes in those overlaps.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Fill(cr, k.red, k, 0.8);
        Circle(cr, 0, 0, 0.07);
        Fill(cr, k.yellow, k, 0.8);
    }
}

// Both cups are built from the foot up, each part reaching slightly into the one before: the
// Napoletane stem ends at 0.31 over a foot starting at 0.3, and the bowl's bottom at 0.04 covers
// the stem's top at 0.
void SouthSuits::Cup(cairo_t* cr, SouthDeck d, bool detail) {
    const auto& k = InksOf(d);
    if (d == SouthDeck::Napoletane) {
        // A round-bellied chalice: red foot, gold knopped stem, gold bowl banded in red.
        cairo_move_to(cr, -0.06, 0.3);
        cairo_curve_to(cr, -0.08, 0.4, -0.26, 0.42, -0.3, 0.48);
        cairo_line_to(cr, 0.3, 0.48);
        cairo_curve_to(cr, 0.26, 0.42, 0.08, 0.4, 0.06, 0.3);
        cairo_close_path(cr);
        Fill(cr, k.red, k);
        cairo_rectangle(cr, -0.05, 0.0, 0.1, 0.31);
        Fill(cr, k.yellow, k);
        Ellipse(cr, 0, 0.16, 0.12, 0.06);
        Fill(cr, k.yellow, k);
        auto bowl = [cr] {
            cairo_move_to(cr, -0.36, -0.38);
            cairo_curve_to(cr, -0.4, -0.1, -0.22, 0.04, 0, 0.04);
            cairo_curve_to(cr, 0.22, 0.04, 0.4, -0.1, 0.36, -0.38);
            cairo_close_path(cr);
        };
        bowl();
        Set(cr, k.yellow);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // The preserving clip leaves the bowl in the path, and without this the band's fill would
        // colour the whole bowl red.
        cairo_new_path(cr);
        cairo_rectangle(cr, -0.5, -0.26, 1, 0.1);
        Set(cr, k.red);
        cairo_fill(cr);
        if (detail) {
            Set(cr, k.yellow);
            for (int i = -3; i <= 3; ++i) Circle(cr, i * 0.1, -0.21, 0.022);
            cairo_fill(cr);
            // The belly's gadroons.
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, i * 0.11, -0.14);
                cairo_curve_to(cr, i * 0.1, -0.05, i * 0.07, 0.0, i * 0.05, 0.04);
            }
            Key(cr, k, 0.6);
        }
        cairo_restore(cr);
        bowl();  // the clip used up the path
        // The outline waits until the clip is gone. Inside it the outer half of the line would be
        // cut off, and the band would have painted over the rest.
        Key(cr, k);
        // The rim is a little wider than the bowl, 0.37 against 0.36, and so hides the bowl's top
        // corners. The smaller dark ellipse on it leaves a gold lip.
        Ellipse(cr, 0, -0.39, 0.37, 0.07);
        Fill(cr, k.yellow, k);
        Ellipse(cr, 0, -0.395, 0.3, 0.04);
        Set(cr, k.blueDark);
        cairo_fill(cr);
    } else {
        // A tall tulip cup: blue foot, red bowl flaring to a gold lip, gold lobes up its belly.
        cairo_move_to(cr, -0.07, 0.3);
        cairo_curve_to(cr, -0.1, 0.42, -0.3, 0.42, -0.32, 0.49);
        cairo_line_to(cr, 0.32, 0.49);
        cairo_curve_to(cr, 0.3, 0.42, 0.1, 0.42, 0.07, 0.3);
        cairo_close_path(cr);
        Fill(cr, k.blue, k);
        cairo_rectangle(cr, -0.045, 0.05, 0.09, 0.26);
        Fill(cr, k.yellow, k);
        for (double y : {0.1, 0.24}) {
            RoundedRect(cr, -0.1, y - 0.03, 0.2, 0.06, 0.03);
            Fill(cr, k.yellow, k, 0.8);
        }
        auto bowl = [cr] {
            cairo_move_to(cr, -0.34, -0.44);
            cairo_curve_to(cr, -0.3, -0.28, -0.2, -0.2, -0.2, -0.1);
            cairo_curve_to(cr, -0.2, 0.02, -0.1, 0.07, 0, 0.07);
            cairo_curve_to(cr, 0.1, 0.07, 0.2, 0.02, 0.2, -0.1);
            cairo_curve_to(cr, 0.2, -0.2, 0.3, -0.28, 0.34, -0.44);
            cairo_close_path(cr);
        };
        bowl();
        Set(cr, k.red);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // The lobes start at 0.08, just below the bowl's lowest point at 0.07, and the clip trims
        // them to its curve.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 0.12, 0.08);
            cairo_curve_to(cr, i * 0.12 - 0.06, -0.05, i * 0.12 - 0.04, -0.15, i * 0.12, -0.18);
            cairo_curve_to(cr, i * 0.12 + 0.04, -0.15, i * 0.12 + 0.06, -0.05, i * 0.12, 0.08);
            cairo_close_path(cr);
        }
        Fill(cr, k.yellow, k, 0.7);
        cairo_rectangle(cr, -0.5, -0.36, 1, 0.06);
        Set(cr, k.yellow);
        cairo_fill(cr);
        cairo_restore(cr);
        bowl();  // the clip used up the path
        Key(cr, k);
        Ellipse(cr, 0, -0.44, 0.35, 0.06);
        Fill(cr, k.yellow, k);
        Ellipse(cr, 0, -0.445, 0.28, 0.033);
        Set(cr, k.redDark);
        cairo_fill(cr);
    }
}

// The sword fills the box from the blade's point at -0.5 to the pommel's lower edge at 0.505.
// Everything below the blade is placed from guardY, so the hilt moves as one.
void SouthSuits::Sword(cairo_t* cr, SouthDeck d, bool detail) {
    const auto& k = InksOf(d);
    const bool nap = d == SouthDeck::Napoletane;
    // A long straight blade, point up.
    const double half = nap ? 0.042 : 0.05, guardY = 0.2;
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, half, -0.43);
    cairo_line_to(cr, half, guardY);
    cairo_line_to(cr, -half, guardY);
    cairo_line_to(cr, -half, -0.43);
    cairo_close_path(cr);
    Fill(cr, k.steel, k);
    if (detail) {
        cairo_move_to(cr, 0, -0.42);
        cairo_line_to(cr, 0, guardY - 0.02);
        if (nap) Key(cr, k, 0.5);
        else {
            Set(cr, k.blue);
            cairo_set_line_width(cr, half * 0.55);
            cairo_stroke(cr);
        }
    }
    if (nap) {
        // A plain bar with its ends curled down into hooks.
        RoundedRect(cr, -0.17, guardY, 0.34, 0.045, 0.02);
        Fill(cr, k.yellow, k);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 0.16, guardY + 0.02);
            cairo_curve_to(cr, side * 0.22, guardY + 0.02, side * 0.23, guardY + 0.1, side * 0.17, guardY + 0.1);
            Set(cr, k.key);
            cairo_set_line_width(cr, 0.05);
            // The path is kept for a second, narrower stroke, which leaves one key width of dark
            // on either side. At 400 pixels per unit the key width is 0.008, so the yellow is
            // 0.034 wide inside 0.05.
            cairo_stroke_preserve(cr);
            Set(cr, k.yellow);
            cairo_set_line_width(cr, 0.05 - 2 * KeyWidth(cr));
            cairo_stroke(cr);
        }
    } else {
        // A bar guard with a knuckle ring, as the Spanish-hilted swords carry.
        cairo_arc(cr, 0.0, guardY + 0.125, 0.09, -kPi / 2, kPi / 2);
        Set(cr, k.key);
        cairo_set_line_width(cr, 0.045);
        cairo_stroke(cr);
        cairo_arc(cr, 0.0, guardY + 0.125, 0.09, -kPi / 2, kPi / 2);
        Set(cr, k.red);
        cairo_set_line_width(cr, 0.045 - 2 * KeyWidth(cr));
        cairo_stroke(cr);
        RoundedRect(cr, -0.16, guardY - 0.005, 0.32, 0.05, 0.025);
        Fill(cr, k.red, k);
        for (int side = -1; side <= 1; side += 2) Circle(cr, side * 0.165, guardY + 0.02, 0.035);
        Fill(cr, k.yellow, k);
    }
    // Grip and pommel.
    RoundedRect(cr, -0.032, guardY + 0.045, 0.064, 0.19, 0.015);
    Fill(cr, nap ? k.red : k.blue, k);
    if (detail) {
        for (int i = 0; i < 4; ++i) {
            // The four slanted wraps start at 0.275 and the last ends at 0.419, within the grip's
            // span of 0.245 to 0.435.
            double y = guardY + 0.075 + i * 0.042;
            cairo_move_to(cr, -0.03, y);
            cairo_line_to(cr, 0.03, y + 0.018);
        }
        Key(cr, k, 0.5);
    }
    Circle(cr, 0, guardY + 0.26, 0.045);
    Fill(cr, nap ? k.yellow : k.red, k);
}

void SouthSuits::Cudgel(cairo_t* cr, SouthDeck d, bool detail) {
    const auto& k = InksOf(d);
    // Lopped branches first, so the club's body covers their roots.
    struct Stub {
        double y, side, len;
    };
    const Stub stubs[] = {{-0.3, -1, 0.07}, {-0.16, 1, 0.07}, {0.0, -1, 0.065}, {0.16, 1, 0.055}, {0.3, -1, 0.05}};
    for (const Stub& s : stubs) {
        // Stubs get thinner down the club with its taper: 0.045 at y -0.3, 0.036 at y 0.3.
        double w = 0.036 + 0.015 * (0.3 - s.y);
        cairo_save(cr);
        cairo_translate(cr, s.side * 0.045, s.y);
        // Turns the stub about 46 degrees to its own side, so it points up and outwards from a
        // root inside the club's body.
        cairo_rotate(cr, s.side * 0.8);
        RoundedRect(cr, -w / 2, -s.len - 0.02, w, s.len + 0.04, w * 0.3);
        Fill(cr, k.wood, k, 0.9);
        Ellipse(cr, 0, -s.len - 0.02, w / 2, w * 0.22);
        Fill(cr, k.woodCut, k, 0.7);
        cairo_restore(cr);
    }
    // The club: thick and rounded at the top, tapering to the grip, its sides knobbly.
    cairo_move_to(cr, -0.04, 0.5);
    cairo_curve_to(cr, -0.05, 0.3, -0.06, 0.1, -0.075, -0.1);
    cairo_curve_to(cr, -0.085, -0.25, -0.1, -0.33, -0.105, -0.42);
    // The control points at -0.52 are not reached; the curve peaks near -0.495, which keeps the
    // club inside the box.
    cairo_curve_to(cr, -0.11, -0.52, 0.11, -0.52, 0.105, -0.42);
    cairo_curve_to(cr, 0.1, -0.33, 0.085, -0.25, 0.075, -0.1);
    cairo_curve_to(cr, 0.06, 0.1, 0.05, 0.3, 0.04, 0.5);
    cairo_close_path(cr);
    Fill(cr, k.wood, k, 1.1);
    if (detail) {
        // Bark: a shaded side.
        cairo_move_to(cr, 0.05, -0.42);
        cairo_curve_to(cr, 0.06, -0.2, 0.03, 0.1, 0.022, 0.46);
        Set(cr, WithAlpha(k.woodDark, 0.35));
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
        // Splits in the bark, short strokes along the grain.
        for (auto [x, y] : {std::pair{-0.035, -0.3}, {0.035, -0.18}, {-0.03, -0.02}, {0.025, 0.14}, {-0.02, 0.3}}) {
            cairo_move_to(cr, x, y - 0.035);
            cairo_line_to(cr, x + 0.008, y + 0.035);
        }
        Key(cr, k, 0.75);
    }
    // The cut top.
    Ellipse(cr, 0, -0.44, 0.085, 0.03);
    Fill(cr, k.woodCut, k, 0.7);
}

}  // namespace artgen
