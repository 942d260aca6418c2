/*
 * Draws the suit symbols of the Italian and French decks as vector shapes, and gives each suit its
 * index colour and letter. Draw moves, turns and scales the context, then hands over to one
 * function per suit, which works in a box running from about -0.5 to 0.5 with y pointing down.
 * Those functions change the colour, line settings and fill rule freely and rely on Draw to
 * restore them. The Italian symbols have a detail flag that adds small ornaments and thins the
 * lines, while the French ones are plain shapes in one gradient.
 */
#include "SuitSymbols.hpp"

#include <cmath>
#include <numbers>

#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;

void Outline(cairo_t* cr, Colour c, double w) {
    Set(cr, c);
    // The width is in symbol units and grows with the size passed to Draw. A coin of size 20 gets
    // a rim of 0.7 with detail and 1.2 without, so the simpler version keeps stronger lines when
    // small.
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking uses up the current path, so a caller has to fill with cairo_fill_preserve before
    // it comes here.
    cairo_stroke(cr);
}
}  // namespace

Colour SuitSymbols::Ink(Suit s) {
    switch (s) {
        case Suit::Coins: return kCoinsInk;
        case Suit::Cups: return kCupsInk;
        case Suit::Swords: return kSwordsInk;
        case Suit::Batons: return kBatonsInk;
        case Suit::Diamonds:
        case Suit::Hearts: return kFrenchRed;
        // Spades and clubs end up here.
        default: return kFrenchBlack;
    }
}

char SuitSymbols::Letter(Suit s) {
    // Suits of the two decks share letters in pairs, such as 'd' for coins and diamonds, so a
    // letter alone does not tell which deck is meant. Batons and clubs take the default.
    switch (s) {
        case Suit::Coins:
        case Suit::Diamonds: return 'd';
        case Suit::Cups:
        case Suit::Hearts: return 'h';
        case Suit::Swords:
        case Suit::Spades: return 's';
        default: return 'c';
    }
}

void SuitSymbols::Draw(cairo_t* cr, Suit s, double cx, double cy, double size, double angle, bool detail) {
    cairo_save(cr);
    // With this order of calls the symbol is scaled first, then turned about its own centre, then
    // moved to (cx, cy). size must not be zero, since cairo treats such a scale as an invalid
    // matrix and the context stops drawing.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // Drops a path the caller may have left open, which would otherwise be painted along with the
    // symbol. It does not come back with cairo_restore.
    cairo_new_path(cr);
    switch (s) {
        case Suit::Coins: Coin(cr, detail); break;
        case Suit::Cups: Cup(cr, detail); break;
        case Suit::Swords: Sword(cr, detail); break;
        case Suit::Batons: Baton(cr, detail); break;
        case Suit::Hearts: Heart(cr); break;
        case Suit::Diamonds: Diamond(cr); break;
        case Suit::Spades: Spade(cr); break;
        case Suit::Clubs: Club(cr); break;
    }
    cairo_restore(cr);
}

void SuitSymbols::Coin(cairo_t* cr, bool detail) {
    Circle(cr, 0, 0, 0.5);
    // The inner circle of the gradient lies up and to the left of the centre, which puts the
    // highlight there.
    SetRadial2(cr, -0.15, -0.18, 0.02, 0, 0, 0.5,
               {{0, kGoldLight}, {0.55, kGold}, {1, Mix(kGold, kGoldDark, 0.6)}});
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, detail ? 0.035 : 0.06);
    Circle(cr, 0, 0, 0.39);
    Outline(cr, kGoldDark, detail ? 0.025 : 0.05);
    if (detail) {
        Set(cr, kGoldDark);
        for (int i = 0; i < 20; ++i) {
            double a = i * 2 * kPi / 20;
            // Twenty beads, 18 degrees apart, at radius 0.445, midway between the inner ring at
            // 0.39 and the rim at 0.5.
            Circle(cr, 0.445 * std::cos(a), 0.445 * std::sin(a), 0.018);
        }
        cairo_fill(cr);
    }
    // Rosette: red petals with green sepals between them.
    const int petals = 8;
    if (detail) {
        for (int i = 0; i < petals; ++i) {
            // The half step places the sepals at 22.5, 67.5 degrees and so on, between petals that
            // stand at multiples of 45. They are painted first so the petals overlap them.
            double a = (i + 0.5) * 2 * kPi / petals;
            cairo_save(cr);
            cairo_rotate(cr, a);
            Ellipse(cr, 0, -0.2, 0.04, 0.09);
            cairo_restore(cr);
        }
        Set(cr, kGreen);
        cairo_fill(cr);
    }
    for (int i = 0; i < petals; ++i) {
        double a = i * 2 * kPi / petals;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -0.13, -0.1, -0.08, -0.3, 0, -0.3);
        cairo_curve_to(cr, 0.08, -0.3, 0.13, -0.1, 0, 0);
        cairo_close_path(cr);
        // Restoring undoes the rotation but keeps the path, so the eight petals gather in one path
        // and are filled and outlined together.
        cairo_restore(cr);
    }
    Set(cr, kRed);
    cairo_fill_preserve(cr);
    Outline(cr, kRedDark, detail ? 0.018 : 0.03);
    // The boss hides the centre, where the petal tips meet.
    Circle(cr, 0, 0, 0.085);
    Set(cr, kGoldLight);
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, 0.025);
}

void SuitSymbols::Cup(cairo_t* cr, bool detail) {
    const double lw = detail ? 0.022 : 0.04;
    // Foot.
    cairo_move_to(cr, -0.07, 0.28);
    // The cup is built from the foot upwards. The stem runs from y -0.02 to 0.3, so it overlaps
    // the top of the foot at 0.28 and is itself covered by the base of the bowl at 0.
    cairo_curve_to(cr, -0.09, 0.38, -0.26, 0.40, -0.29, 0.46);
    cairo_curve_to(cr, -0.3, 0.5, 0.3, 0.5, 0.29, 0.46);
    cairo_curve_to(cr, 0.26, 0.40, 0.09, 0.38, 0.07, 0.28);
    cairo_close_path(cr);
    SetLinear(cr, -0.3, 0, 0.3, 0, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
    // Stem with two knots.
    cairo_rectangle(cr, -0.05, -0.02, 0.1, 0.32);
    SetLinear(cr, -0.05, 0, 0.05, 0, {{0, kGoldLight}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
    Ellipse(cr, 0, 0.13, 0.11, 0.055);
    SetLinear(cr, -0.11, 0, 0.11, 0, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
    // Bowl.
    cairo_move_to(cr, -0.37, -0.4);
    cairo_curve_to(cr, -0.37, -0.12, -0.18, 0.0, 0, 0.0);
    cairo_curve_to(cr, 0.18, 0.0, 0.37, -0.12, 0.37, -0.4);
    cairo_close_path(cr);
    SetLinear(cr, -0.37, 0, 0.37, 0, {{0, Lighten(kRed, 0.25)}, {0.5, kRed}, {1, kRedDark}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The band is a plain rectangle wider than the bowl, and the clip trims it to the bowl's
    // curved sides.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Gold band round the bowl.
    cairo_rectangle(cr, -0.4, -0.3, 0.8, 0.08);
    Set(cr, kGold);
    cairo_fill(cr);
    if (detail) {
        Set(cr, kRedDark);
        // Seven studs from x -0.3 to 0.3, on the middle line of the band, which spans y -0.3 to
        // -0.22.
        for (int i = -3; i <= 3; ++i) Circle(cr, i * 0.1, -0.26, 0.018);
        cairo_fill(cr);
        Ellipse(cr, -0.18, -0.14, 0.05, 0.1);
        Set(cr, WithAlpha(Hex(0xFFFFFF), 0.25));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Outline(cr, kGoldLine, lw);
    // Rim and the dark opening.
    Ellipse(cr, 0, -0.4, 0.37, 0.075);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
    // The opening is smaller than the rim ellipse, so a gold lip stays visible around it.
    Ellipse(cr, 0, -0.405, 0.3, 0.045);
    Set(cr, kRedDark);
    cairo_fill(cr);
}

void SuitSymbols::Sword(cairo_t* cr, bool detail) {
    const double lw = detail ? 0.016 : 0.03;
    // Blade, point up.
    cairo_move_to(cr, 0, -0.5);
    cairo_line_to(cr, 0.06, -0.39);
    cairo_line_to(cr, 0.055, 0.17);
    cairo_line_to(cr, -0.055, 0.17);
    cairo_line_to(cr, -0.06, -0.39);
    cairo_close_path(cr);
    // The stops at 0.5 and 0.52 almost touch, which gives a sharp change from light to dark down
    // the middle and makes the blade look ridged.
    SetLinear(cr, -0.06, 0, 0.06, 0, {{0, Hex(0xF4F8FB)}, {0.5, kSteel}, {0.52, Hex(0xA9BBCD)}, {1, kSteelDark}});
    cairo_fill_preserve(cr);
    Outline(cr, kBlueDark, lw);
    if (detail) {
        cairo_move_to(cr, 0, -0.44);
        cairo_line_to(cr, 0, 0.15);
        Outline(cr, WithAlpha(kSteelDark, 0.8), 0.012);
    }
    // Cross-guard with gold finials.
    RoundedRect(cr, -0.21, 0.16, 0.42, 0.06, 0.03);
    SetLinear(cr, 0, 0.16, 0, 0.22, {{0, Lighten(kBlue, 0.2)}, {1, kBlueDark}});
    cairo_fill_preserve(cr);
    Outline(cr, kBlueDark, lw);
    // The finials are centred just beyond the ends of the guard at -0.21 and 0.21 and cover them,
    // so they follow it in paint order.
    for (double x : {-0.23, 0.23}) Circle(cr, x, 0.19, 0.042);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
    // Grip with a gold wrap and the pommel.
    RoundedRect(cr, -0.035, 0.22, 0.07, 0.2, 0.02);
    Set(cr, kBlue);
    cairo_fill_preserve(cr);
    Outline(cr, kBlueDark, lw);
    if (detail) {
        for (int i = 0; i < 4; ++i) {
            // Four slanted turns start at 0.245, 0.29, 0.335 and 0.38. The last ends at 0.4,
            // inside the grip, which stops at 0.42.
            double y = 0.245 + i * 0.045;
            cairo_move_to(cr, -0.035, y);
            cairo_line_to(cr, 0.035, y + 0.02);
        }
        Outline(cr, kGold, 0.014);
    }
    // The pommel begins at y 0.41 and overlaps the end of the grip, leaving no gap.
    Circle(cr, 0, 0.455, 0.045);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Outline(cr, kGoldLine, lw);
}

void SuitSymbols::Baton(cairo_t* cr, bool detail) {
    const double lw = detail ? 0.018 : 0.032;
    // Side stubs (cut branches) first, so the club body overlaps their roots.
    struct Stub {
        // Position of the stub on the club and its lean in radians: a negative angle tips it to
        // the left, a positive one to the right.
        double x, y, a;
    };
    const Stub stubs[] = {{-0.085, -0.2, -0.9}, {0.075, 0.0, 0.9}, {-0.065, 0.2, -0.9}};
    for (const auto& s : stubs) {
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, s.a);
        RoundedRect(cr, -0.03, -0.07, 0.06, 0.09, 0.025);
        SetLinear(cr, -0.03, 0, 0.03, 0, {{0, kWood}, {1, kWoodDark}});
        cairo_fill_preserve(cr);
        Outline(cr, kWoodDark, lw);
        // A pale ellipse on the outer end shows the cut face of the wood.
        Ellipse(cr, 0, -0.07, 0.03, 0.014);
        Set(cr, Hex(0xE9C48F));
        cairo_fill_preserve(cr);
        Outline(cr, kWoodDark, lw * 0.7);
        cairo_restore(cr);
    }
    // Tapered knotty club, thick at the top.
    cairo_move_to(cr, -0.045, 0.5);
    cairo_curve_to(cr, -0.06, 0.3, -0.05, 0.1, -0.075, -0.05);
    cairo_curve_to(cr, -0.1, -0.2, -0.08, -0.3, -0.1, -0.4);
    cairo_curve_to(cr, -0.11, -0.5, 0.11, -0.5, 0.1, -0.4);
    cairo_curve_to(cr, 0.085, -0.3, 0.105, -0.2, 0.08, -0.05);
    cairo_curve_to(cr, 0.06, 0.1, 0.065, 0.3, 0.045, 0.5);
    cairo_close_path(cr);
    SetLinear(cr, -0.1, 0, 0.1, 0, {{0, Lighten(kWood, 0.25)}, {0.4, kWood}, {1, kWoodDark}});
    cairo_fill_preserve(cr);
    if (detail) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // Knots along the grain.
        Set(cr, WithAlpha(kWoodDark, 0.55));
        Ellipse(cr, 0.02, -0.3, 0.025, 0.04);
        Ellipse(cr, -0.02, -0.08, 0.02, 0.035);
        Ellipse(cr, 0.015, 0.12, 0.018, 0.03);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Outline(cr, kWoodDark, lw);
    // Green bindings.
    for (double y : {-0.33, 0.34}) {
        // The club tapers, so the upper binding is wider than the lower one. Both stick out a
        // little past the wood.
        double half = y < 0 ? 0.105 : 0.068;
        RoundedRect(cr, -half, y - 0.03, half * 2, 0.06, 0.02);
        SetLinear(cr, 0, y - 0.03, 0, y + 0.03, {{0, Lighten(kGreen, 0.2)}, {1, kGreenDark}});
        cairo_fill_preserve(cr);
        Outline(cr, kGreenDark, lw * 0.8);
    }
    if (detail) {
        // A leaf sprouting from the upper stub.
        cairo_save(cr);
        // After the turn, the leaf's foot lands near (-0.12, -0.24), against the cut end of the
        // upper stub at about (-0.14, -0.24). Moving that stub means moving the leaf too.
        cairo_translate(cr, -0.14, -0.27);
        cairo_rotate(cr, -0.6);
        cairo_move_to(cr, 0, 0.04);
        cairo_curve_to(cr, -0.06, -0.02, -0.03, -0.12, 0, -0.14);
        cairo_curve_to(cr, 0.03, -0.12, 0.06, -0.02, 0, 0.04);
        Set(cr, kGreen);
        cairo_fill_preserve(cr);
        Outline(cr, kGreenDark, 0.012);
        cairo_restore(cr);
    }
}

void SuitSymbols::Heart(cairo_t* cr) {
    // Starts at the bottom point, goes up round the left lobe to the notch at y -0.3, and returns
    // through the mirrored right lobe. A change to one side needs the same change, with x negated,
    // on the other.
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.16, 0.3, -0.5, 0.12, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.38, -0.36, -0.5, -0.24, -0.5);
    cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.4, 0, -0.3);
    cairo_curve_to(cr, 0.02, -0.4, 0.1, -0.5, 0.24, -0.5);
    cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.38, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.12, 0.16, 0.3, 0, 0.5);
    cairo_close_path(cr);
    SetLinear(cr, 0, -0.5, 0, 0.5, {{0, Lighten(kFrenchRed, 0.12)}, {1, Darken(kFrenchRed, 0.1)}});
    cairo_fill(cr);
}

void SuitSymbols::Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    // The control points lie slightly inside the straight edges, so the sides curve inwards. The
    // shape is 0.76 wide and 1 high.
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.38, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.38, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
    SetLinear(cr, 0, -0.5, 0, 0.5, {{0, Lighten(kFrenchRed, 0.12)}, {1, Darken(kFrenchRed, 0.1)}});
    cairo_fill(cr);
}

void SuitSymbols::Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.14, -0.3, -0.5, -0.12, -0.5, 0.1);
    cairo_curve_to(cr, -0.5, 0.28, -0.36, 0.36, -0.24, 0.36);
    cairo_curve_to(cr, -0.13, 0.36, -0.05, 0.3, -0.03, 0.24);
    // From here the outline leaves the lobe near the middle and flares out into the foot, 0.36
    // wide, before the right side mirrors it.
    cairo_curve_to(cr, -0.05, 0.36, -0.1, 0.44, -0.18, 0.5);
    cairo_line_to(cr, 0.18, 0.5);
    cairo_curve_to(cr, 0.1, 0.44, 0.05, 0.36, 0.03, 0.24);
    cairo_curve_to(cr, 0.05, 0.3, 0.13, 0.36, 0.24, 0.36);
    cairo_curve_to(cr, 0.36, 0.36, 0.5, 0.28, 0.5, 0.1);
    cairo_curve_to(cr, 0.5, -0.12, 0.14, -0.3, 0, -0.5);
    cairo_close_path(cr);
    SetLinear(cr, 0, -0.5, 0, 0.5, {{0, Lighten(kFrenchBlack, 0.15)}, {1, kFrenchBlack}});
    cairo_fill(cr);
}

void SuitSymbols::Club(cairo_t* cr) {
    Circle(cr, 0, -0.25, 0.22);
    Circle(cr, -0.25, 0.08, 0.22);
    Circle(cr, 0.25, 0.08, 0.22);
    cairo_move_to(cr, -0.06, 0.0);
    cairo_line_to(cr, 0.06, 0.0);
    cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.42, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.42, -0.05, 0.3, -0.06, 0.0);
    cairo_close_path(cr);
    // Fills the small gap that the three leaves and the stem would leave in the middle.
    Circle(cr, 0, -0.02, 0.12);
    // The leaves, stem and middle disc overlap within one path. The winding rule keeps the
    // overlaps solid, where the even-odd rule would cut holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetLinear(cr, 0, -0.5, 0, 0.5, {{0, Lighten(kFrenchBlack, 0.15)}, {1, kFrenchBlack}});
    cairo_fill(cr);
}

}  // namespace artgen
