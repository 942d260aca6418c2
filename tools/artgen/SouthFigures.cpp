/*
 * Paints the three figure cards of each suit: a standing page, donna or king, and a mounted rider
 * for value 9. The suit and deck choose the clothes, face and horse by fixed rules, so the same
 * card comes out alike each time. Figures are built from back to front in units of half a face's
 * width, while the horse and the rider's leg and reins are in card pixels. Because later shapes
 * hide the roots and joins of earlier ones, the order of the drawing calls is part of the design.
 */
#include "SouthFigures.hpp"

#include <cmath>
#include <numbers>

#include "FaceKit.hpp"
#include "SouthPalette.hpp"

namespace artgen {
namespace {
// Head units: the figures are drawn with the face 1 unit to each side of the origin.
constexpr double kUnit = 21;

// n device pixels in the current units (two: the key line), whatever the scale.
double Px(cairo_t* cr, double n = 2.0) {
    double dx = n, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

const south::Inks& InksOf(SouthDeck d) { return d == SouthDeck::Napoletane ? south::kNapoletane : south::kSiciliane; }

// Here the last argument is a multiple of the 2 pixel key line, not a width: 0.7 gives 1.4 pixels
// at any scale. The path is used up, and the round joins and caps stay set afterwards.
void Keyed(cairo_t* cr, Colour fill, const south::Inks& k, double scale = 1) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Set(cr, k.key);
    cairo_set_line_width(cr, Px(cr) * scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A thick coloured stroke inside a key line: sleeves, legs, reins.
void Limb(cairo_t* cr, const south::Inks& k, Colour c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, k.key);
    cairo_set_line_width(cr, width + 2 * Px(cr));
    cairo_stroke_preserve(cr);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The coat colours the body and sleeves; under shows in the front opening, the mantle, the cap and
// the saddle cloth; trim goes to cuffs, hems and the bridle. No suit wears the same coat in both
// decks.
struct Dress {
    Colour coat, under, trim;
};

// Each suit keeps its colours through its three figures.
Dress DressOf(SouthDeck d, Suit s) {
    const auto& k = InksOf(d);
    if (d == SouthDeck::Napoletane) {
        switch (s) {
            case Suit::Coins: return {k.yellow, k.red, k.blue};
            case Suit::Cups: return {k.red, k.blue, k.yellow};
            case Suit::Swords: return {k.blue, k.red, k.yellow};
            default: return {k.green, k.yellow, k.red};
        }
    }
    switch (s) {
        case Suit::Coins: return {k.red, k.yellow, k.green};
        case Suit::Cups: return {k.blue, k.yellow, k.red};
        case Suit::Swords: return {k.green, k.red, k.yellow};
        default: return {k.yellow, k.blue, k.red};
    }
}

// Picks a face by arithmetic on suit, value and deck, without chance. Within a suit the values 8,
// 9 and 10 land on three different skins and three different hair colours, as neighbouring numbers
// differ modulo 4. The Sicilian deck is shifted one skin along, so the same card differs between
// the decks.
FaceSpec FaceOf(SouthDeck d, Suit s, int value) {
    const Colour skins[] = {Hex(0xF3D2B0), Hex(0xE8B890), Hex(0xD9A478), Hex(0xF0C8A0)};
    const Colour hairs[] = {Hex(0x3A2618), Hex(0x5C3A1E), Hex(0x1F1A16), Hex(0x7A4E24)};
    const int si = static_cast<int>(s) % 4;
    FaceSpec f;
    f.skin = skins[(si + value + (d == SouthDeck::Siciliane ? 1 : 0)) % 4];
    f.hair = hairs[(si * 3 + value) % 4];
    if (value == 8 && d == SouthDeck::Siciliane) {
        f.female = true;
        f.hairStyle = HairStyle::Long;
        f.age = 0.15;
        f.lips = Hex(0xB8383F);
    } else if (value == 8) {
        f.hairStyle = HairStyle::Bob;
        f.age = 0.1;
    } else if (value == 9) {
        f.hairStyle = HairStyle::Short;
        f.beard = si % 2 ? BeardStyle::Moustache : BeardStyle::Goatee;
        f.age = 0.35;
    } else {
        f.hairStyle = HairStyle::Side;
        // Odd suit numbers get the full beard, so the grey-haired king below, number 1, has one
        // too.
        f.beard = si % 2 ? BeardStyle::Full : BeardStyle::Pointed;
        f.age = 0.7;
        if (si == 1) f.hair = Hex(0xC9C2B8);  // one white-bearded king in each deck
    }
    return f;
}

// Called after the sleeve and the sign, so that the fist closes over both. Its radius of 0.46 is a
// little under 10 pixels on a standing figure.
void Hand(cairo_t* cr, const FaceSpec& f, const south::Inks& k, double x, double y) {
    Circle(cr, x, y, 0.46);
    Keyed(cr, f.skin, k, 0.8);
}

// The page's flat cap, worn aslant with a plume.
void Cap(cairo_t* cr, const Dress& c, const south::Inks& k) {
    // The plume is drawn first and outside the rotation, so the cap hides its root while its own
    // curve is not turned. The rotation then lifts the cap's right side and dips the left.
    cairo_move_to(cr, 0.4, -1.35);
    cairo_curve_to(cr, 1.4, -2.6, 2.6, -2.6, 3.0, -3.1);
    cairo_curve_to(cr, 2.8, -2.0, 1.8, -1.3, 0.7, -1.05);
    cairo_close_path(cr);
    Keyed(cr, k.paper, k, 0.8);
    cairo_save(cr);
    cairo_rotate(cr, -0.14);
    Ellipse(cr, -0.05, -1.3, 1.5, 0.52);
    Keyed(cr, c.under, k);
    RoundedRect(cr, -1.1, -1.08, 2.2, 0.36, 0.14);
    Keyed(cr, c.trim, k, 0.8);
    cairo_restore(cr);
}

// The Neapolitan re's closed crown of points on a jewelled band.
void CrownOn(cairo_t* cr, const south::Inks& k, double w, double top) {
    cairo_move_to(cr, -w, -0.8);
    cairo_line_to(cr, -w - 0.1, top + 0.35);
    const int points = 5;
    for (int i = 0; i < points; ++i) {
        // Each point stands in the middle of its slot and the notch falls at the slot's end. With
        // w = 1.05 the slots are 0.42 wide, so the first point is at x = -0.84. The pearls below
        // repeat this sum and must stay in step with it.
        double x0 = -w + 2 * w * i / points, x1 = -w + 2 * w * (i + 1) / points;
        cairo_line_to(cr, (x0 + x1) / 2, top);
        cairo_line_to(cr, x1, top + 0.55);
    }
    cairo_line_to(cr, w + 0.1, top + 0.35);
    cairo_line_to(cr, w, -0.8);
    cairo_close_path(cr);
    Keyed(cr, k.yellow, k);
    for (int i = 0; i < points; ++i) {
        double x0 = -w + 2 * w * i / points, x1 = -w + 2 * w * (i + 1) / points;
        Circle(cr, (x0 + x1) / 2, top, 0.15);
    }
    Keyed(cr, k.paper, k, 0.7);
    RoundedRect(cr, -w - 0.12, -1.22, 2 * w + 0.24, 0.46, 0.1);
    Keyed(cr, k.yellow, k);
    for (int i = -1; i <= 1; ++i) {
        Ellipse(cr, i * 0.6 * w, -0.99, 0.16, 0.13);
        Keyed(cr, i == 0 ? k.red : k.blue, k, 0.6);
    }
}

// The Sicilian re's open crown: a jewelled band under three fleurons and two pearls.
void FleuronCrown(cairo_t* cr, const south::Inks& k) {
    for (int i = -1; i <= 1; ++i) {
        // The tip lies at -1.3 - 1.1 h: about -2.57 for the taller middle fleuron and -2.29 for
        // the outer two. The pearls at 0.36 to each side stand halfway between them.
        const double x = i * 0.72, h = i == 0 ? 1.15 : 0.9;
        cairo_move_to(cr, x - 0.2, -1.15);
        cairo_curve_to(cr, x - 0.55, -1.3 - h * 0.3, x - 0.45, -1.3 - h * 0.75, x - 0.16, -1.3 - h * 0.6);
        cairo_curve_to(cr, x - 0.2, -1.3 - h * 0.9, x - 0.05, -1.3 - h, x, -1.3 - h * 1.1);
        cairo_curve_to(cr, x + 0.05, -1.3 - h, x + 0.2, -1.3 - h * 0.9, x + 0.16, -1.3 - h * 0.6);
        cairo_curve_to(cr, x + 0.45, -1.3 - h * 0.75, x + 0.55, -1.3 - h * 0.3, x + 0.2, -1.15);
        cairo_close_path(cr);
        Keyed(cr, k.yellow, k, 0.9);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.36, -1.2);
        cairo_line_to(cr, side * 0.36, -1.75);
        Set(cr, k.key);
        cairo_set_line_width(cr, Px(cr) * 1.5);
        cairo_stroke(cr);
        Circle(cr, side * 0.36, -1.85, 0.15);
        Keyed(cr, k.paper, k, 0.7);
    }
    // The band comes last, over the feet of the fleurons and the pearls' stems.
    RoundedRect(cr, -1.15, -1.25, 2.3, 0.5, 0.12);
    Keyed(cr, k.yellow, k);
    for (int i = -2; i <= 2; ++i) {
        Ellipse(cr, i * 0.44, -1.0, 0.13, 0.12);
        // The remainder is -1 or 1 for odd i, both of which count as true, so the stones run red,
        // green, red, green, red.
        Keyed(cr, i % 2 ? k.green : k.red, k, 0.6);
    }
}

// The donna's veil, falling from a small diadem behind her hair to her shoulders.
void VeilBack(cairo_t* cr, const south::Inks& k) {
    cairo_move_to(cr, -1.0, -1.1);
    cairo_curve_to(cr, -1.9, -0.4, -2.2, 1.6, -2.6, 3.4);
    cairo_curve_to(cr, -1.2, 3.0, 1.2, 3.0, 2.6, 3.4);
    cairo_curve_to(cr, 2.2, 1.6, 1.9, -0.4, 1.0, -1.1);
    cairo_curve_to(cr, 0.6, -1.5, -0.6, -1.5, -1.0, -1.1);
    cairo_close_path(cr);
    Keyed(cr, k.paper, k);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 1.3, 0.2);
        cairo_curve_to(cr, side * 1.7, 1.2, side * 1.9, 2.2, side * 2.0, 3.0);
    }
    Set(cr, Darken(k.paper, 0.18));
    cairo_set_line_width(cr, Px(cr) * 0.8);
    cairo_stroke(cr);
}

void Diadem(cairo_t* cr, const south::Inks& k, const Dress& c) {
    cairo_move_to(cr, -0.95, -0.78);
    // Two arcs between the same end points, the second flatter, make a crescent. It is about 0.24
    // thick in the middle, from -1.32 to -1.08, and narrows to nothing at the temples.
    cairo_curve_to(cr, -0.7, -1.5, 0.7, -1.5, 0.95, -0.78);
    cairo_curve_to(cr, 0.6, -1.18, -0.6, -1.18, -0.95, -0.78);
    cairo_close_path(cr);
    Keyed(cr, k.yellow, k, 0.8);
    Circle(cr, 0, -1.28, 0.2);
    Keyed(cr, c.trim, k, 0.6);
}

// The suit's sign held in a fist at (hx, hy): long signs upright by their grip, round ones on the palm.
void Held(cairo_t* cr, SouthDeck d, Suit s, double hx, double hy, double size) {
    if (s == Suit::Swords) SouthSuits::Draw(cr, d, s, hx, hy - 0.335 * size, size, 0.0);
    else if (s == Suit::Batons) SouthSuits::Draw(cr, d, s, hx, hy - 0.36 * size, size, 0.06);
    else SouthSuits::Draw(cr, d, s, hx, hy - size * 0.5, size);
}

// A sleeve from the shoulder to the wrist, ending in a cuff.
void Sleeve(cairo_t* cr, const south::Inks& k, const Dress& c, double sx, double sy, double hx, double hy) {
    cairo_move_to(cr, sx, sy);
    // The last control point is straight above the wrist, so the sleeve arrives vertically even
    // when the arm is raised, and the level cuff fits it. It stops 0.45 short of the hand's
    // centre, leaving room for the cuff and fist.
    cairo_curve_to(cr, sx, (sy + hy) / 2 + 0.3, hx, hy - 1.3, hx, hy - 0.45);
    Limb(cr, k, c.coat, 1.15);
    Ellipse(cr, hx, hy - 0.5, 0.56, 0.25);
    Keyed(cr, c.trim, k, 0.7);
}

// The fante (a page in a short doublet and parti-coloured hose) and the re (robe and mantle).
void Standing(cairo_t* cr, SouthDeck d, Suit s, int value) {
    const auto& k = InksOf(d);
    const Dress c = DressOf(d, s);
    const FaceSpec f = FaceOf(d, s, value);
    const bool king = value == 10, donna = value == 8 && d == SouthDeck::Siciliane;
    const bool longSign = s == Suit::Swords || s == Suit::Batons;
    cairo_save(cr);
    // Set a little left of centre, so that the long hems keep clear of the lower index.
    cairo_translate(cr, 122, 88);
    // From here the origin is the middle of the face and one unit is 21 pixels. A gown's hem at y
    // = 14 falls at 88 + 294 = 382 on the card, and the page's at 8.6 near 269.
    cairo_scale(cr, kUnit, kUnit);
    // Ground.
    Ellipse(cr, -0.4, 14.1, 4.0, 0.5);
    Set(cr, WithAlpha(k.green, 0.35));
    cairo_fill(cr);
    if (donna) VeilBack(cr, k);
    FaceKit::HairBack(cr, f);
    if (king) {
        // The mantle behind, lined in the trim colour.
        cairo_move_to(cr, -2.5, 1.5);
        cairo_curve_to(cr, -4.3, 5, -4.5, 10, -4.5, 14.0);
        // The mantle reaches 4.5 to the left and only 3.4 to the right, the side where the lower
        // index stands.
        cairo_line_to(cr, 3.4, 14.0);
        cairo_curve_to(cr, 3.5, 10, 3.4, 5, 2.5, 1.5);
        cairo_close_path(cr);
        Keyed(cr, c.under, k);
        cairo_move_to(cr, -4.2, 13.9);
        cairo_curve_to(cr, -3.9, 10, -3.6, 6, -3.0, 3.0);
        cairo_move_to(cr, 3.1, 13.9);
        cairo_curve_to(cr, 3.2, 10, 3.2, 6, 2.9, 3.0);
        Limb(cr, k, c.trim, 0.35);
    }
    if (!king && !donna) {
        // Hose, one leg in each colour, and shoes.
        for (int side = -1; side <= 1; side += 2) {
            // The legs start at 8.0, above the doublet's hem at 8.6, so the body painted later
            // covers their tops.
            RoundedRect(cr, side * 0.85 - 0.5, 8.0, 1.0, 5.6, 0.3);
            Keyed(cr, side < 0 ? c.under : c.trim, k);
            cairo_move_to(cr, side * 0.85 - 0.55, 13.4);
            cairo_curve_to(cr, side * 0.85 - 0.6, 14.3, side * 0.85 + side * 1.3, 14.3, side * 0.85 + side * 1.2,
                           13.8);
            cairo_line_to(cr, side * 0.85 + 0.5 * side, 13.3);
            cairo_close_path(cr);
            Keyed(cr, Hex(0x3A2A20), k);
        }
    }
    FaceKit::Neck(cr, f, 0.4);
    // The body: a doublet to the thigh, or a gown / robe to the ground.
    const double hem = king || donna ? 14.0 : 8.6, hemHalf = donna ? 3.4 : king ? 3.1 : 2.6;
    const double waist = donna ? 4.6 : 5.2, waistHalf = donna ? 1.5 : 2.1;
    // The outline is needed three times, for the fill, the clip and the final key line, and both
    // filling and clipping use up the path. Building it from one function keeps the three
    // identical.
    auto bodyPath = [&] {
        cairo_move_to(cr, -0.8, 1.3);
        cairo_curve_to(cr, -2.0, 1.4, -2.7, 1.8, -2.7, 2.8);
        cairo_curve_to(cr, -2.6, 3.8, -waistHalf, waist - 0.8, -waistHalf, waist);
        cairo_curve_to(cr, -waistHalf - 0.6, waist + 3, -hemHalf, hem - 2, -hemHalf, hem);
        cairo_curve_to(cr, -hemHalf * 0.4, hem + 0.25, hemHalf * 0.4, hem + 0.25, hemHalf, hem);
        cairo_curve_to(cr, hemHalf, hem - 2, waistHalf + 0.6, waist + 3, waistHalf, waist);
        cairo_curve_to(cr, waistHalf, waist - 0.8, 2.6, 3.8, 2.7, 2.8);
        cairo_curve_to(cr, 2.7, 1.8, 2.0, 1.4, 0.8, 1.3);
        cairo_close_path(cr);
    };
    bodyPath();
    Set(cr, c.coat);
    cairo_fill(cr);
    cairo_save(cr);
    bodyPath();
    // Within the clip, bands and panels can be drawn wider than the body and are cut off at its
    // edge. A hem band 12 wide therefore fits a hem of any width used here.
    cairo_clip(cr);
    if (donna) {
        // A front panel of the skirt, pleats, and a band at the hem.
        cairo_move_to(cr, -0.7, waist);
        cairo_line_to(cr, -1.8, hem + 1);
        cairo_line_to(cr, 1.8, hem + 1);
        cairo_line_to(cr, 0.7, waist);
        cairo_close_path(cr);
        Keyed(cr, c.under, k);
        for (double x : {-3.0, -2.4, 2.4, 3.0}) {
            cairo_move_to(cr, x * 0.45, waist + 1.0);
            cairo_line_to(cr, x, hem - 0.4);
        }
        Set(cr, WithAlpha(k.key, 0.55));
        cairo_set_line_width(cr, Px(cr) * 0.8);
        cairo_stroke(cr);
        cairo_rectangle(cr, -6, hem - 0.8, 12, 0.5);
        Keyed(cr, c.trim, k, 0.7);
        // Bodice lacing.
        for (double y = 2.6; y < waist - 0.2; y += 0.55) {
            cairo_move_to(cr, -0.35, y);
            cairo_line_to(cr, 0.35, y + 0.28);
            cairo_move_to(cr, 0.35, y);
            cairo_line_to(cr, -0.35, y + 0.28);
        }
        Set(cr, c.trim);
        cairo_set_line_width(cr, 0.12);
        cairo_stroke(cr);
    } else {
        // The front opening in the second colour, buttoned, and a belt.
        cairo_move_to(cr, -0.6, 1.3);
        cairo_line_to(cr, -1.1, hem + 1);
        cairo_line_to(cr, 1.1, hem + 1);
        cairo_line_to(cr, 0.6, 1.3);
        cairo_close_path(cr);
        Keyed(cr, c.under, k);
        // Stopping 0.6 above the hem keeps the buttons off its band. On the page the last one is
        // at 7.9, with its edge at 8.05, and the band begins at 8.1.
        for (double y = 2.4; y < hem - 0.6; y += 1.1) Circle(cr, 0, y, 0.15);
        Set(cr, c.trim);
        cairo_fill(cr);
        cairo_rectangle(cr, -5, waist - 0.05, 10, 0.45);
        Keyed(cr, Darken(c.coat, 0.5), k, 0.7);
        RoundedRect(cr, -0.36, waist - 0.12, 0.72, 0.6, 0.12);
        Keyed(cr, k.yellow, k, 0.6);
        cairo_rectangle(cr, -6, hem - 0.5, 12, 0.5);
        Keyed(cr, c.trim, k, 0.7);
    }
    cairo_restore(cr);
    // The outline waits until the clip is lifted and the trimmings are done. Earlier, the clip
    // would cut away its outer half and the bands would cover the rest at the sides.
    bodyPath();
    Set(cr, k.key);
    cairo_set_line_width(cr, Px(cr) * 1.1);
    cairo_stroke(cr);
    // Collar: ermine for the re, a square neckline for the donna, a small ruff for the page.
    if (king) {
        cairo_move_to(cr, -2.8, 2.0);
        cairo_curve_to(cr, -2.1, 1.0, 2.1, 1.0, 2.8, 2.0);
        cairo_curve_to(cr, 2.3, 3.3, -2.3, 3.3, -2.8, 2.0);
        cairo_close_path(cr);
        Keyed(cr, k.paper, k);
        Set(cr, k.key);
        for (int i = -2; i <= 2; ++i) Ellipse(cr, i * 0.9, 2.3, 0.09, 0.2);
        cairo_fill(cr);
    } else if (donna) {
        cairo_move_to(cr, -1.05, 1.35);
        cairo_line_to(cr, -1.05, 2.3);
        cairo_line_to(cr, 1.05, 2.3);
        cairo_line_to(cr, 1.05, 1.35);
        cairo_close_path(cr);
        Keyed(cr, f.skin, k, 0.7);
        cairo_move_to(cr, -0.9, 1.5);
        cairo_curve_to(cr, -0.5, 2.1, 0.5, 2.1, 0.9, 1.5);
        Set(cr, k.yellow);
        cairo_set_line_width(cr, 0.13);
        cairo_stroke(cr);
        Circle(cr, 0, 1.95, 0.17);
        Keyed(cr, k.red, k, 0.5);
    } else {
        // Seven ovals 0.4 apart and 0.56 wide overlap into a ruff, and the squared term drops the
        // ends by 0.18 to curve it round the neck. They form one path, so their outlines cross and
        // read as folds.
        for (int i = -3; i <= 3; ++i) Ellipse(cr, i * 0.4, 1.42 + 0.02 * i * i, 0.28, 0.34);
        // The winding rule fills where the ovals overlap; under the even-odd rule those parts
        // would be left as holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Keyed(cr, k.paper, k, 0.7);
    }
    // Arms and the sign: the long signs upright in the right fist, the round ones raised or offered.
    if (longSign) {
        const double hy = 5.6, size = king ? 9.0 : 8.4;
        // This branch is tested before the donna and the king, so it serves all three standing
        // figures in the long suits. The sign goes behind the sleeve and the fist over both, which
        // makes the hand seem to grip the shaft.
        Held(cr, d, s, 2.8, hy, size);
        Sleeve(cr, k, c, 2.5, 2.2, 2.8, hy);
        Hand(cr, f, k, 2.8, hy);
        if (king) {
            // The other hand on an orb.
            Sleeve(cr, k, c, -2.5, 2.2, -1.5, 5.2);
            Circle(cr, -1.5, 4.3, 0.8);
            Keyed(cr, k.yellow, k);
            cairo_move_to(cr, -2.3, 4.3);
            cairo_line_to(cr, -0.7, 4.3);
            cairo_move_to(cr, -1.5, 3.5);
            cairo_line_to(cr, -1.5, 2.9);
            Set(cr, k.key);
            cairo_set_line_width(cr, Px(cr));
            cairo_stroke(cr);
            // The hand comes after the orb and overlaps its lower edge, so that the orb looks
            // held.
            Hand(cr, f, k, -1.5, 5.2);
        } else {
            Sleeve(cr, k, c, -2.5, 2.2, -2.4, 6.2);
            Hand(cr, f, k, -2.4, 6.2);
        }
    } else if (donna) {
        // The sign lifted at her shoulder, a rose in the other hand.
        Sleeve(cr, k, c, 2.4, 2.2, 2.6, 2.4);
        // A round sign is drawn after its sleeve, so it lies over the cuff, and before the hand,
        // so the fingers cover its foot.
        Held(cr, d, s, 2.6, 2.2, s == Suit::Coins ? 2.3 : 2.8);
        Hand(cr, f, k, 2.6, 2.4);
        Sleeve(cr, k, c, -2.4, 2.2, -1.0, 5.3);
        cairo_move_to(cr, -1.0, 5.3);
        cairo_curve_to(cr, -1.3, 4.2, -1.6, 3.6, -1.9, 3.0);
        Limb(cr, k, k.green, 0.12);
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * std::numbers::pi / 5;
            // The petals come within 0.04 of the rose's middle, and the yellow heart of radius
            // 0.13 covers the small gap they leave.
            Circle(cr, -1.95 + 0.3 * std::cos(a), 2.8 + 0.3 * std::sin(a), 0.26);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Keyed(cr, k.red, k, 0.7);
        Circle(cr, -1.95, 2.8, 0.13);
        Keyed(cr, k.yellow, k, 0.5);
        Hand(cr, f, k, -1.0, 5.3);
    } else if (king) {
        // Offered in front of the chest with both hands.
        Sleeve(cr, k, c, -2.5, 2.2, -0.9, 5.1);
        Sleeve(cr, k, c, 2.5, 2.2, 0.9, 5.1);
        // The sign's foot is at 5.0 and the hands at 5.1, so both fists overlap it from below once
        // they are painted.
        Held(cr, d, s, 0, 5.0, s == Suit::Coins ? 2.6 : 3.1);
        Hand(cr, f, k, -0.9, 5.1);
        Hand(cr, f, k, 0.9, 5.1);
    } else {
        // The page lifts it high.
        Sleeve(cr, k, c, 2.5, 2.2, 3.0, 1.2);
        Held(cr, d, s, 3.0, 1.0, s == Suit::Coins ? 2.4 : 2.9);
        Hand(cr, f, k, 3.0, 1.2);
        Sleeve(cr, k, c, -2.5, 2.2, -2.2, 5.6);
        Hand(cr, f, k, -2.2, 5.6);
    }
    // The head follows the collar and arms so that the chin lies over the ruff or ermine. The
    // front hair comes next, and the crown, diadem or cap must be last to sit on it.
    FaceKit::Head(cr, f);
    FaceKit::HairFront(cr, f);
    if (king && d == SouthDeck::Siciliane) FleuronCrown(cr, k);
    else if (king) CrownOn(cr, k, 1.05, -2.5);
    else if (donna) Diadem(cr, k, c);
    else Cap(cr, c, k);
    cairo_restore(cr);
}

// The cavallo's mount, facing left with a foreleg lifted, in card pixels.
void Horse(cairo_t* cr, SouthDeck d, Suit s, const Dress& c) {
    const auto& k = InksOf(d);
    const Colour coats[] = {Hex(0xF4EEE2), Hex(0x9A6134), Hex(0x6E6A70), Hex(0xC58A4E)};
    const int si = static_cast<int>(s) % 4;
    // The four suits of a deck get four different coats, and the Sicilian deck is shifted by two,
    // so a suit's horse differs between the decks.
    const Colour coat = coats[(si + (d == SouthDeck::Siciliane ? 2 : 0)) % 4];
    const Colour mane = si == 0 ? Hex(0xCDBFA6) : Darken(coat, 0.45);
    // Tail, short of the lower index.
    cairo_move_to(cr, 188, 282);
    cairo_curve_to(cr, 214, 290, 212, 320, 200, 340);
    cairo_curve_to(cr, 196, 320, 192, 306, 180, 296);
    cairo_close_path(cr);
    Keyed(cr, mane, k);
    // Legs: the far pair darker; the near foreleg lifted and bent.
    const Colour far = Darken(coat, 0.16);
    // Takes the top of the leg, the knee and the ankle. The hoof runs from 2 above the ankle to 8
    // below it: the standing legs end at 394, the centre of the ground's shadow, and the lifted
    // one at 372.
    auto leg = [&](double x0, double y0, double kx, double ky, double x1, double y1, Colour col) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, kx, ky);
        cairo_line_to(cr, x1, y1);
        Limb(cr, k, col, 13);
        RoundedRect(cr, x1 - 8, y1 - 2, 16, 10, 3);
        Keyed(cr, Hex(0x3A2A20), k);
    };
    leg(98, 300, 100, 350, 100, 386, far);
    leg(168, 300, 172, 348, 166, 386, far);
    leg(84, 300, 62, 336, 72, 364, coat);
    leg(182, 300, 188, 350, 184, 386, coat);
    // Neck and head, the head bowed to the left.
    cairo_move_to(cr, 76, 300);
    cairo_curve_to(cr, 62, 280, 58, 240, 64, 206);
    cairo_line_to(cr, 92, 196);
    cairo_curve_to(cr, 104, 230, 118, 254, 130, 270);
    cairo_close_path(cr);
    Keyed(cr, coat, k);
    cairo_move_to(cr, 66, 190);
    cairo_curve_to(cr, 80, 186, 92, 196, 90, 208);
    cairo_curve_to(cr, 80, 222, 62, 240, 48, 250);
    cairo_curve_to(cr, 36, 256, 28, 244, 34, 234);
    cairo_curve_to(cr, 44, 218, 54, 196, 66, 190);
    cairo_close_path(cr);
    Keyed(cr, coat, k);
    cairo_move_to(cr, 70, 192);
    cairo_line_to(cr, 64, 176);
    cairo_line_to(cr, 78, 190);
    cairo_close_path(cr);
    Keyed(cr, coat, k);
    Circle(cr, 66, 206, 3.2);
    Set(cr, k.key);
    cairo_fill(cr);
    // The nostril uses the key colour already set for the eye.
    Circle(cr, 37, 242, 2);
    cairo_fill(cr);
    // Bridle in the trim colour.
    cairo_move_to(cr, 76, 192);
    // The bridle's straps meet at (58, 226), the point where Mounted ends the reins. Moving one
    // means moving the other.
    cairo_line_to(cr, 58, 226);
    cairo_line_to(cr, 40, 236);
    cairo_move_to(cr, 58, 226);
    cairo_line_to(cr, 76, 216);
    Limb(cr, k, c.trim, 3);
    // Mane: locks along the crest.
    cairo_move_to(cr, 80, 192);
    for (int i = 1; i <= 6; ++i) {
        // Six steps go down the crest from (80, 192) to (126, 266). At each one the line runs out
        // to a tip and back, making the jagged edge of the locks, before the curve below returns
        // along the neck.
        double t = i / 6.0, x = 80 + 46 * t, y = 192 + 74 * t;
        cairo_line_to(cr, x + 12, y - 8);
        cairo_line_to(cr, x + 2, y);
    }
    cairo_line_to(cr, 118, 262);
    cairo_curve_to(cr, 106, 240, 98, 218, 88, 200);
    cairo_close_path(cr);
    Keyed(cr, mane, k);
    // Body.
    Ellipse(cr, 134, 296, 64, 32);
    Keyed(cr, coat, k);
    // A saddle cloth in the rider's colours with a scalloped hem, and its girth.
    cairo_move_to(cr, 110, 268);
    cairo_curve_to(cr, 126, 262, 150, 262, 166, 268);
    cairo_line_to(cr, 170, 306);
    for (int i = 0; i < 4; ++i) {
        // Four scallops of 15 run from x = 170 back to 110, exactly the cloth's width, so the
        // closing line rises along the front edge. They dip to about 314.
        double x0 = 170 - i * 15;
        cairo_curve_to(cr, x0 - 3, 317, x0 - 12, 317, x0 - 15, 306);
    }
    cairo_close_path(cr);
    Keyed(cr, c.under, k);
    cairo_move_to(cr, 112, 300);
    cairo_line_to(cr, 168, 300);
    Limb(cr, k, c.trim, 4);
}

// The horse is finished first, then the rider's leg over its flank, then the rider, whose skirt
// hides the top of the leg. The skirt ends at 176 + 6.6 * 15.5, about 278, and the leg begins at
// 272.
void Mounted(cairo_t* cr, SouthDeck d, Suit s) {
    const auto& k = InksOf(d);
    const Dress c = DressOf(d, s);
    const FaceSpec f = FaceOf(d, s, 9);
    const bool longSign = s == Suit::Swords || s == Suit::Batons;
    Ellipse(cr, 128, 394, 96, 9);
    Set(cr, WithAlpha(k.green, 0.35));
    cairo_fill(cr);
    Horse(cr, d, s, c);
    // The rider's near leg down the flank, booted, in the stirrup.
    cairo_move_to(cr, 146, 272);
    cairo_curve_to(cr, 130, 284, 130, 306, 134, 332);
    Limb(cr, k, c.trim, 15);
    RoundedRect(cr, 124, 326, 26, 14, 5);
    Keyed(cr, Hex(0x3A2A20), k);
    cairo_save(cr);
    const double u = 15.5;
    cairo_translate(cr, 152, 176);
    // The rider is drawn in the same head units as the standing figures but at 15.5 pixels each,
    // which leaves room for the horse. The sleeve, hand and sign helpers therefore work unchanged.
    cairo_scale(cr, u, u);
    FaceKit::HairBack(cr, f);
    FaceKit::Neck(cr, f, 0.4);
    // Torso to the saddle, a short skirt over the horse's back.
    cairo_move_to(cr, -0.8, 1.3);
    cairo_curve_to(cr, -2.0, 1.4, -2.7, 1.8, -2.7, 2.8);
    cairo_curve_to(cr, -2.6, 4.2, -2.0, 5.0, -2.6, 6.6);
    cairo_line_to(cr, 2.6, 6.6);
    cairo_curve_to(cr, 2.0, 5.0, 2.6, 4.2, 2.7, 2.8);
    cairo_curve_to(cr, 2.7, 1.8, 2.0, 1.4, 0.8, 1.3);
    cairo_close_path(cr);
    Keyed(cr, c.coat, k, 1.1);
    // There is no clip here, so the belt is kept 2.2 to each side, just inside the body's half
    // width of about 2.4 at this height.
    cairo_rectangle(cr, -2.2, 4.6, 4.4, 0.42);
    Keyed(cr, Darken(c.coat, 0.5), k, 0.7);
    for (int i = -3; i <= 3; ++i) Ellipse(cr, i * 0.4, 1.42 + 0.02 * i * i, 0.28, 0.34);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Keyed(cr, k.paper, k, 0.7);
    // The reins in the left hand; the sign up in the right.
    Sleeve(cr, k, c, -2.4, 2.2, -2.3, 5.0);
    Hand(cr, f, k, -2.3, 5.0);
    if (longSign) {
        // As with the standing figures, a long sign goes under the sleeve and a round one over it,
        // with the hand last in both cases.
        Held(cr, d, s, 2.9, 3.6, 7.6);
        Sleeve(cr, k, c, 2.4, 2.2, 2.9, 3.6);
        Hand(cr, f, k, 2.9, 3.6);
    } else {
        Sleeve(cr, k, c, 2.4, 2.2, 3.0, 1.4);
        Held(cr, d, s, 3.0, 1.2, s == Suit::Coins ? 2.3 : 2.8);
        Hand(cr, f, k, 3.0, 1.4);
    }
    FaceKit::Head(cr, f);
    FaceKit::HairFront(cr, f);
    // A plumed hat with a turned-up brim.
    for (int i = 0; i < 3; ++i) {
        // The three plumes share a root at (0.3, -1.6), which the hat's crown covers when it is
        // painted next. Their tips spread outwards and down, and the middle one takes the trim
        // colour.
        cairo_move_to(cr, 0.3, -1.6);
        cairo_curve_to(cr, 0.6 + i * 0.3, -2.8, 1.6 + i * 0.4, -3.0 + i * 0.2, 2.4 + i * 0.2, -2.4 + i * 0.3);
        Limb(cr, k, i == 1 ? c.trim : k.paper, 0.34);
    }
    cairo_move_to(cr, -1.0, -0.9);
    cairo_curve_to(cr, -1.1, -2.1, 1.1, -2.1, 1.0, -0.9);
    cairo_close_path(cr);
    Keyed(cr, c.under, k);
    cairo_move_to(cr, -1.6, -0.8);
    cairo_curve_to(cr, -1.0, -1.2, 1.0, -1.2, 1.6, -0.8);
    cairo_curve_to(cr, 1.0, -0.95, -1.0, -0.95, -1.6, -0.8);
    cairo_close_path(cr);
    Keyed(cr, c.trim, k);
    cairo_restore(cr);
    // The reins are back in card pixels and start at the left hand: 152 - 2.3 * 15.5 is about 116
    // and 176 + 5 * 15.5 about 253. They are drawn last so that they pass over the hand, the mane
    // and the horse's neck.
    cairo_move_to(cr, 116, 253);
    cairo_curve_to(cr, 88, 250, 68, 234, 58, 226);
    Set(cr, k.key);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
}  // namespace

// Saving and restoring the state here keeps the line caps, widths and colours set by the figures
// from reaching what is painted next. The current path is not part of that state, so the last
// shape must have used its path up.
void SouthFigures::Paint(cairo_t* cr, SouthDeck d, Suit s, int value) {
    cairo_save(cr);
    if (value == 9) Mounted(cr, d, s);
    else Standing(cr, d, s, value);
    cairo_restore(cr);
}

}  // namespace artgen
