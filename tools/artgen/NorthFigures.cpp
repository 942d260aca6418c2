/*
 * Builds a court card's figure from flat, outlined cairo shapes, laid from back to front so that
 * later parts cover the ends of earlier ones. Paint lays the setting, then sends value 9 to Horse
 * and Rider and other values to Standing. Both figures take their looks from FaceOf, draw the neck
 * before the coat and the face after the arms, and draw the held object before the hand that grips
 * it. Positions are fixed card units, so the horse, its rider and the reins agree only through
 * their numbers. The suit picks colours from NorthDress through Index.
 */
#include "NorthFigures.hpp"

#include <cmath>
#include <numbers>

#include "CardPainter.hpp"
#include "FaceKit.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kCx = CardPainter::kWidth / 2.0;
constexpr double kLw = 1.6;

int Index(Suit s) { return static_cast<int>(s) % 4; }

void Fill(cairo_t* cr, Colour fill, Colour line, double w = kLw) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, line, w);
}

// A sleeve: a thick outlined stroke from the shoulder to the hand, then the hand.
void Arm(cairo_t* cr, const NorthStyle& st, Colour sleeve, Colour skin, double sx, double sy, double hx, double hy) {
    // Both control points sit on one spot, 6 units below the middle and 6 units further towards
    // the hand's side, which bends the arm at an elbow. For the re's sceptre arm, from (kCx - 30,
    // 124) to (kCx - 40, 196), that spot is (kCx - 41, 166).
    const double mx = (sx + hx) / 2 + (hx > sx ? 6 : -6), my = (sy + hy) / 2 + 6;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, mx, my, mx, my, hx, hy - 6);
        Stroke(cr, pass == 0 ? st.line : sleeve, pass == 0 ? 15 : 12);
    }
    Circle(cr, hx, hy, 6.5);
    Fill(cr, skin, Darken(skin, 0.55), 1.2);
}

void Crown(cairo_t* cr, const NorthStyle& st, double cx, double y, double w) {
    cairo_move_to(cr, cx - w, y);
    cairo_line_to(cr, cx - w - 2, y - 20);
    // Five points share the width 2w: with w = 15 each takes 6 units, rising to y - 28 in its
    // middle and dropping to y - 16 at its right end.
    for (int i = 0; i < 5; ++i) {
        const double x0 = cx - w + 2 * w * i / 5, x1 = cx - w + 2 * w * (i + 1) / 5;
        cairo_line_to(cr, (x0 + x1) / 2, y - 28);
        cairo_line_to(cr, x1, y - 16);
    }
    cairo_line_to(cr, cx + w + 2, y - 20);
    cairo_line_to(cr, cx + w, y);
    cairo_close_path(cr);
    Fill(cr, kGold, st.line, 1.4);
    cairo_rectangle(cr, cx - w - 1, y - 7, 2 * w + 2, 7);
    Fill(cr, kGoldDark, st.line, 1.2);
    for (int i = -1; i <= 1; ++i) Circle(cr, cx + i * w * 0.6, y - 3.5, 2.2);
    Set(cr, kRed);
    cairo_fill(cr);
}

void Beret(cairo_t* cr, const NorthStyle& st, Colour cap, Colour feather, double cx, double y) {
    cairo_move_to(cr, cx + 6, y - 6);
    cairo_curve_to(cr, cx + 20, y - 22, cx + 34, y - 28, cx + 42, y - 40);
    cairo_curve_to(cr, cx + 38, y - 22, cx + 26, y - 8, cx + 10, y - 2);
    cairo_close_path(cr);
    Fill(cr, feather, st.line, 1.2);
    Ellipse(cr, cx - 2, y - 5, 24, 8);
    Fill(cr, cap, st.line, 1.4);
}

void TallCap(cairo_t* cr, const NorthStyle& st, Colour cap, Colour band, double cx, double y) {
    cairo_move_to(cr, cx - 16, y);
    cairo_curve_to(cr, cx - 18, y - 20, cx - 12, y - 34, cx + 4, y - 36);
    cairo_curve_to(cr, cx + 14, y - 36, cx + 18, y - 20, cx + 16, y);
    cairo_close_path(cr);
    Fill(cr, cap, st.line, 1.4);
    RoundedRect(cr, cx - 18, y - 6, 36, 8, 3);
    Fill(cr, band, st.line, 1.2);
}

void PlumedHat(cairo_t* cr, const NorthStyle& st, Colour hat, Colour plume, double cx, double y) {
    // The plume sweeps back over the left, clear of the raised hand.
    for (int i = 0; i < 3; ++i) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx - 4, y - 10);
            cairo_curve_to(cr, cx - 10 - i * 4, y - 34, cx - 26 - i * 6, y - 40 + i * 6, cx - 34 - i * 4,
                           y - 26 + i * 6);
            Stroke(cr, pass == 0 ? st.line : i == 1 ? kIvory : plume, pass == 0 ? 7.5 : 5);
        }
    }
    // The crown and then the brim come after the plumes to hide where they start, at (cx - 4, y -
    // 10).
    cairo_move_to(cr, cx - 14, y - 2);
    cairo_curve_to(cr, cx - 14, y - 22, cx + 14, y - 22, cx + 14, y - 2);
    cairo_close_path(cr);
    Fill(cr, hat, st.line, 1.4);
    Ellipse(cr, cx, y - 2, 24, 5);
    Fill(cr, hat, st.line, 1.4);
}

FaceSpec FaceOf(Suit s, int value, int shift) {
    const Colour skins[] = {Hex(0xF4D2AE), Hex(0xEDC39C), Hex(0xE3B48A), Hex(0xF0CBA4)};
    const Colour hairs[] = {Hex(0x6B4423), Hex(0x2E2019), Hex(0xA8752E), Hex(0x4A3020)};
    // Rotates the suit by the deck's shift, so the same four looks fall to different suits. The
    // sum must not be negative, since % keeps the sign and i indexes the tables above.
    const int i = (Index(s) + shift) % 4;
    FaceSpec f;
    f.skin = skins[(i + value) % 4];
    // Multiplying by 3 still visits four different hairs across the suits, because 3 and 4 share
    // no factor. With suit 1, shift 2 and value 9, i is 3, the skin is entry 12 % 4 = 0 and the
    // hair entry 20 % 4 = 0.
    f.hair = hairs[(i * 3 + value + shift) % 4];
    if (value == 8) {
        f.hairStyle = i % 2 ? HairStyle::Bob : HairStyle::Long;
        f.age = 0.1;
    } else if (value == 9) {
        f.hairStyle = HairStyle::Short;
        f.beard = BeardStyle::Moustache;
        f.age = 0.35;
    } else {
        f.hairStyle = HairStyle::Side;
        f.beard = i % 2 ? BeardStyle::Pointed : BeardStyle::Full;
        f.age = 0.75;
        if (i == 2) f.hair = Hex(0xCFC8BE);
    }
    return f;
}

void Face(cairo_t* cr, const FaceSpec& f, double cx, double cy, double k) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    FaceKit::HairBack(cr, f);
    FaceKit::Head(cr, f);
    FaceKit::HairFront(cr, f);
    cairo_restore(cr);
}

void Neck(cairo_t* cr, const FaceSpec& f, double cx, double cy, double k) {
    // Kept apart from Face because the coat is painted between the two: the neck must disappear
    // into the collar while the head stays on top.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    FaceKit::Neck(cr, f, 0.5);
    cairo_restore(cr);
}

// The suit's object held in the hand at (hx, hy): coins and cups lifted, swords and batons upright.
void Held(cairo_t* cr, const NorthStyle& st, Suit s, double hx, double hy, double scale) {
    switch (s) {
        // With scale 1 the coin's centre is 24 above the hand and its radius is 24, so its rim
        // just meets the hand's centre; the cup's foot ends about 2 below it.
        case Suit::Coins: NorthSuits::Coin(cr, st, hx, hy - 24 * scale, 48 * scale); break;
        case Suit::Cups: NorthSuits::Cup(cr, st, hx, hy - 26 * scale, 60 * scale); break;
        case Suit::Swords:
            NorthSuits::Sword(cr, st, hx, hy - 8, hx + 24 * scale, hy - 60 * scale, hx + 24 * scale,
                              hy - 110 * scale, hx - 4 * scale, hy - 150 * scale, 8 * scale);
            break;
        default: NorthSuits::Baton(cr, st, hx + 2, hy + 70 * scale, hx - 2, hy - 120 * scale, 10 * scale); break;
    }
}

void Sceptre(cairo_t* cr, const NorthStyle& st, double x, double top, double bottom) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    Stroke(cr, st.line, 6);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    Stroke(cr, kGold, 3.5);
    // A lily at its head.
    cairo_move_to(cr, x, top - 16);
    cairo_curve_to(cr, x + 5, top - 8, x + 4, top - 2, x, top + 2);
    cairo_curve_to(cr, x - 4, top - 2, x - 5, top - 8, x, top - 16);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + side * 12, top - 2, x + side * 12, top - 14, x + side * 6, top - 12);
        cairo_curve_to(cr, x + side * 7, top - 6, x + side * 3, top - 3, x, top);
    }
    Fill(cr, kGold, st.line, 1.2);
}

// The fante (8) and the re (10), standing full length.
void Standing(cairo_t* cr, const NorthStyle& st, const NorthDress& d, Suit s, int value) {
    // Layers run from the ground shadow up through cloak or legs, neck, coat, collar, object, arms
    // and face to the hat. Whatever is not value 10 is dressed as the fante.
    const int i = Index(s);
    const FaceSpec f = FaceOf(s, value, d.faces);
    const bool king = value == 10;
    const Colour coat = d.coat[i], second = d.cloak[i];
    // The hat follows headY, while coat, collar and arms follow sh, so both must shift together to
    // move the upper body.
    const double headY = 86, k = 15, sh = 118;
    // Ground.
    Ellipse(cr, kCx, 394, 62, 9);
    Set(cr, WithAlpha(st.line, 0.18));
    cairo_fill(cr);
    if (king) {
        // The cloak behind, falling to the ground.
        cairo_move_to(cr, kCx - 34, sh);
        cairo_curve_to(cr, kCx - 58, 200, kCx - 66, 320, kCx - 64, 392);
        cairo_line_to(cr, kCx + 64, 392);
        cairo_curve_to(cr, kCx + 66, 320, kCx + 58, 200, kCx + 34, sh);
        cairo_close_path(cr);
        Fill(cr, second, st.line);
    } else {
        // Legs in hose, the shoes pointing outwards.
        for (int side = -1; side <= 1; side += 2) {
            // side mirrors the leg and turns each shoe outwards; the leg starts at 262, above the
            // tunic's hem at 268, so no gap shows at the top.
            const double x = kCx + side * 13;
            cairo_move_to(cr, x - 8, 262);
            cairo_line_to(cr, x - 7, 380);
            cairo_line_to(cr, x + 7, 380);
            cairo_line_to(cr, x + 8, 262);
            cairo_close_path(cr);
            Fill(cr, side < 0 ? d.hose : second, st.line);
            cairo_move_to(cr, x - 8, 378);
            cairo_curve_to(cr, x - 9, 392, x + side * 20, 394, x + side * 22, 388);
            cairo_line_to(cr, x + 8, 378);
            cairo_close_path(cr);
            Fill(cr, st.line, st.line, 1);
        }
    }
    Neck(cr, f, kCx, headY, k);
    // Tunic (fante) or robe (re): shoulders, waist, hem.
    const double hem = king ? 388 : 268, hemHalf = king ? 50 : 44;
    cairo_move_to(cr, kCx - 14, sh - 8);
    cairo_curve_to(cr, kCx - 30, sh - 6, kCx - 38, sh, kCx - 38, sh + 14);
    cairo_curve_to(cr, kCx - 36, 160, kCx - 26, 190, kCx - 27, 200);
    cairo_curve_to(cr, kCx - 34, 230, kCx - hemHalf, hem - 30, kCx - hemHalf, hem);
    cairo_line_to(cr, kCx + hemHalf, hem);
    cairo_curve_to(cr, kCx + hemHalf, hem - 30, kCx + 34, 230, kCx + 27, 200);
    cairo_curve_to(cr, kCx + 26, 190, kCx + 36, 160, kCx + 38, sh + 14);
    cairo_curve_to(cr, kCx + 38, sh, kCx + 30, sh - 6, kCx + 14, sh - 8);
    cairo_close_path(cr);
    Set(cr, coat);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The belt and the braid are drawn wider than the coat and cut by this clip: the belt is 120
    // wide at a waist of 54.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The front opening in the second colour, a belt, the hem's braid.
    cairo_move_to(cr, kCx - 8, sh - 6);
    cairo_line_to(cr, kCx - 16, hem);
    cairo_line_to(cr, kCx + 16, hem);
    cairo_line_to(cr, kCx + 8, sh - 6);
    cairo_close_path(cr);
    Fill(cr, second, st.line, 1.2);
    // Starts at 134 and steps by 18, giving buttons at 134, 152, 170 and 188, the last one clear
    // of the belt at 196.
    for (double y = sh + 16; y < 196; y += 18) Circle(cr, kCx, y, 2.6);
    Set(cr, d.trim);
    cairo_fill(cr);
    cairo_rectangle(cr, kCx - 60, 196, 120, 8);
    Fill(cr, d.trim, st.line, 1.2);
    cairo_rectangle(cr, kCx - 60, hem - 8, 120, 8);
    Fill(cr, d.trim, st.line, 1.2);
    cairo_restore(cr);
    Stroke(cr, st.line, kLw);
    // Collar: ermine for the re, a white ruff for the fante.
    if (king) {
        cairo_move_to(cr, kCx - 38, sh + 6);
        cairo_curve_to(cr, kCx - 28, sh - 12, kCx + 28, sh - 12, kCx + 38, sh + 6);
        cairo_curve_to(cr, kCx + 28, sh + 22, kCx - 28, sh + 22, kCx - 38, sh + 6);
        cairo_close_path(cr);
        Fill(cr, Hex(0xFBF8F2), st.line, 1.3);
        Set(cr, st.line);
        for (int j = -2; j <= 2; ++j) Ellipse(cr, kCx + j * 13, sh + 6, 1.6, 3.4);
        cairo_fill(cr);
    } else {
        for (int j = -3; j <= 3; ++j) Ellipse(cr, kCx + j * 6.5, sh - 4 + 0.3 * j * j, 5, 6);
        // Neighbouring folds overlap, 10 wide at 6.5 apart; the winding rule fills the overlaps,
        // where even-odd would leave holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Fill(cr, Hex(0xFBF8F2), st.line, 1.1);
    }
    // The suit's object in the figure's left hand (the viewer's right); the re's sceptre, or the
    // fante's hand on his belt, on the other side.
    const bool longItem = s == Suit::Swords || s == Suit::Batons;
    // The fante of coins lifts his coin high; the others hold theirs at the waist.
    const bool lifted = !king && s == Suit::Coins;
    // Swords and batons are gripped low, at 206, as they rise far above the hand: a sword's tip is
    // 150 higher, at 56.
    const double hx = kCx + (longItem ? 40 : lifted ? 46 : 34), hy = longItem ? 206 : lifted ? 104 : 178;
    Held(cr, st, s, hx, hy, 1.0);
    Arm(cr, st, coat, f.skin, kCx + 30, sh + 6, hx, hy);
    if (king) {
        // The shaft shares the hand's x and runs from 120 to 236, so the hand at 196 closes round
        // it when the arm is drawn next.
        Sceptre(cr, st, kCx - 40, 120, 236);
        Arm(cr, st, coat, f.skin, kCx - 30, sh + 6, kCx - 40, 196);
    } else {
        Arm(cr, st, coat, f.skin, kCx - 30, sh + 6, kCx - 22, 198);
    }
    Face(cr, f, kCx, headY, k);
    if (king) Crown(cr, st, kCx, headY - 12, 15);
    else if (d.tallCap) TallCap(cr, st, second, d.trim, kCx, headY - 12);
    else Beret(cr, st, second, kIvory, kCx, headY - 14);
}

void Horse(cairo_t* cr, const NorthStyle& st, const NorthDress& d, Suit s) {
    const int i = Index(s);
    const Colour coat = d.horse[i];
    const Colour mane = Darken(coat, 0.45);
    // The whole horse hangs on this point, but Rider has its own anchors: a move here needs the
    // same move there.
    const double bx = kCx - 6, by = 292;
    // Tail.
    cairo_move_to(cr, bx + 62, by - 16);
    cairo_curve_to(cr, bx + 86, by - 6, bx + 78, by + 30, bx + 66, by + 52);
    cairo_curve_to(cr, bx + 66, by + 24, bx + 64, by + 6, bx + 56, by - 6);
    cairo_close_path(cr);
    Fill(cr, mane, st.line);
    // Legs: the far pair darker; the near foreleg lifted in a walk.
    struct Leg {
        double x, lift;
        bool far;
    };
    // Array order is painting order, so the far pair comes first. lift is tested only against
    // zero: its size does not set how high the leg goes.
    const Leg legs[] = {{bx - 34, 0, true}, {bx + 44, 0, true}, {bx - 50, 1, false}, {bx + 54, 0, false}};
    for (const Leg& g : legs) {
        const Colour c = g.far ? Darken(coat, 0.2) : coat;
        if (g.lift > 0) {
            cairo_move_to(cr, g.x + 4, by + 16);
            cairo_line_to(cr, g.x - 16, by + 50);
            cairo_line_to(cr, g.x - 10, by + 74);
            Stroke(cr, st.line, 13);
            cairo_move_to(cr, g.x + 4, by + 16);
            cairo_line_to(cr, g.x - 16, by + 50);
            cairo_line_to(cr, g.x - 10, by + 74);
            Stroke(cr, c, 10);
            // The hoof is only traced here; both branches leave their path for the shared Fill
            // after them. A raised hoof ends at by + 81, a planted one at by + 99.
            RoundedRect(cr, g.x - 17, by + 72, 14, 9, 2);
        } else {
            cairo_move_to(cr, g.x, by + 16);
            cairo_line_to(cr, g.x, by + 92);
            Stroke(cr, st.line, 13);
            cairo_move_to(cr, g.x, by + 16);
            cairo_line_to(cr, g.x, by + 92);
            Stroke(cr, c, 10);
            RoundedRect(cr, g.x - 7, by + 90, 14, 9, 2);
        }
        Fill(cr, st.line, st.line, 1);
    }
    // Neck and head, facing left.
    cairo_move_to(cr, bx - 40, by + 6);
    cairo_curve_to(cr, bx - 62, by - 10, bx - 72, by - 46, bx - 70, by - 78);
    cairo_line_to(cr, bx - 44, by - 92);
    cairo_curve_to(cr, bx - 34, by - 60, bx - 22, by - 36, bx - 6, by - 22);
    cairo_close_path(cr);
    Fill(cr, coat, st.line);
    // The head, drawn along its own axis from the poll to the muzzle, tilted down to the left.
    cairo_save(cr);
    cairo_translate(cr, bx - 58, by - 88);
    // 2.15 radians is about 123 degrees, and with y pointing down that turns the local x axis to
    // the left and downwards, so growing x runs towards the muzzle.
    cairo_rotate(cr, 2.15);
    cairo_move_to(cr, 0, -17);
    cairo_curve_to(cr, 20, -17, 40, -12, 50, -8);
    cairo_curve_to(cr, 60, -4, 60, 9, 50, 11);
    cairo_curve_to(cr, 36, 14, 16, 17, 0, 16);
    cairo_curve_to(cr, -12, 13, -12, -14, 0, -17);
    cairo_close_path(cr);
    Fill(cr, coat, st.line);
    Ellipse(cr, 51, 3, 2.6, 3.2);
    Set(cr, st.line);
    cairo_fill(cr);
    Circle(cr, 10, 5, 3);
    Set(cr, st.line);
    cairo_fill(cr);
    // Bridle.
    cairo_move_to(cr, 4, -16);
    cairo_line_to(cr, 4, 16);
    cairo_move_to(cr, 40, -11);
    cairo_line_to(cr, 42, 12);
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, 42, 0);
    Stroke(cr, d.cloak[i], 3);
    cairo_restore(cr);
    cairo_move_to(cr, bx - 62, by - 92);
    cairo_line_to(cr, bx - 58, by - 112);
    cairo_line_to(cr, bx - 48, by - 94);
    cairo_close_path(cr);
    Fill(cr, coat, st.line, 1.3);
    // Mane along the crest.
    cairo_move_to(cr, bx - 44, by - 94);
    // Each round adds one tuft, a tip and a notch, while t walks the base 40 units right and 74
    // down along the neck.
    for (int j = 1; j <= 6; ++j) {
        const double t = j / 6.0;
        const double x = bx - 44 + 40 * t, y = by - 94 + 74 * t;
        cairo_line_to(cr, x + 10, y - 6);
        cairo_line_to(cr, x + 3, y + 2);
    }
    cairo_line_to(cr, bx - 12, by - 26);
    cairo_curve_to(cr, bx - 26, by - 44, bx - 34, by - 64, bx - 44, by - 94);
    cairo_close_path(cr);
    Fill(cr, mane, st.line, 1.2);
    // Body.
    Ellipse(cr, bx + 8, by, 64, 34);
    // Comes after the legs, whose tops at by + 16 lie inside the ellipse and are hidden by it.
    Fill(cr, coat, st.line);
    // Bridle and reins.
    cairo_move_to(cr, bx - 88, by - 50);
    // Ends at (kCx - 10, 248), beneath the hand that Rider places at (kCx - 8, 242).
    cairo_curve_to(cr, bx - 60, by - 40, bx - 30, by - 40, bx - 4, by - 44);
    Stroke(cr, st.line, 2.2);
    // The caparison in the suit's colour, scalloped.
    cairo_move_to(cr, bx - 34, by - 26);
    cairo_curve_to(cr, bx - 10, by - 36, bx + 36, by - 36, bx + 58, by - 24);
    cairo_line_to(cr, bx + 62, by + 20);
    // Six scallops of 16 units run back from bx + 62 to bx - 34, the x where the outline began, so
    // a different count would leave the front edge slanting.
    for (int j = 0; j < 6; ++j) {
        const double x0 = bx + 62 - j * 16;
        cairo_curve_to(cr, x0 - 3, by + 30, x0 - 13, by + 30, x0 - 16, by + 20);
    }
    cairo_close_path(cr);
    Fill(cr, d.cloak[i], st.line);
}

void Rider(cairo_t* cr, const NorthStyle& st, const NorthDress& d, Suit s) {
    const int i = Index(s);
    const FaceSpec f = FaceOf(s, 9, d.faces);
    const double rx = kCx + 8, headY = 150, k = 13.5, sh = 178;
    // The near leg down the horse's flank, in a boot.
    cairo_move_to(cr, rx + 4, 250);
    // The thigh begins at 250 and the torso's lower edge is at 264, so the torso painted later
    // hides the top of the leg.
    cairo_curve_to(cr, rx + 10, 276, rx + 2, 298, rx + 2, 318);
    Stroke(cr, st.line, 17);
    cairo_move_to(cr, rx + 4, 250);
    cairo_curve_to(cr, rx + 10, 276, rx + 2, 298, rx + 2, 318);
    Stroke(cr, d.hose, 14);
    RoundedRect(cr, rx - 12, 312, 22, 12, 4);
    Fill(cr, st.line, st.line, 1);
    Neck(cr, f, rx, headY, k);
    // Torso over the saddle.
    cairo_move_to(cr, rx - 12, sh - 6);
    cairo_curve_to(cr, rx - 28, sh - 4, rx - 32, sh + 8, rx - 30, sh + 20);
    cairo_curve_to(cr, rx - 28, sh + 50, rx - 30, sh + 70, rx - 34, sh + 86);
    cairo_line_to(cr, rx + 34, sh + 86);
    cairo_curve_to(cr, rx + 30, sh + 70, rx + 28, sh + 50, rx + 30, sh + 20);
    cairo_curve_to(cr, rx + 32, sh + 8, rx + 28, sh - 4, rx + 12, sh - 6);
    cairo_close_path(cr);
    Set(cr, d.coat[i]);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, rx - 40, sh + 58, 80, 7);
    Fill(cr, d.trim, st.line, 1.2);
    cairo_restore(cr);
    Stroke(cr, st.line, kLw);
    for (int j = -3; j <= 3; ++j) Ellipse(cr, rx + j * 5.5, sh - 4 + 0.3 * j * j, 4.5, 5.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Fill(cr, Hex(0xFBF8F2), st.line, 1.1);
    // The suit raised in one hand, the reins in the other.
    const bool longItem = s == Suit::Swords || s == Suit::Batons;
    const double hx = rx + 40, hy = longItem ? 196 : 150;
    // Scaled down because the hand is already high: at 0.8 a sword's tip reaches 196 - 120 = 76,
    // where full size would take it to 46.
    Held(cr, st, s, hx, hy, longItem ? 0.8 : 0.85);
    Arm(cr, st, d.coat[i], f.skin, rx + 26, sh + 6, hx, hy);
    Arm(cr, st, d.coat[i], f.skin, rx - 26, sh + 6, rx - 16, sh + 64);
    Face(cr, f, rx, headY, k);
    PlumedHat(cr, st, d.cloak[i], d.coat[i], rx, headY - 12);
}

// The arched niche some decks stand their figures in, clear of the corner indices.
void NichePath(cairo_t* cr) {
    const double l = 64, r = CardPainter::kWidth - 64, top = 26, bottom = 410;
    // Half the niche's width, so that the arc starts on the left wall and ends on the right one;
    // with y downwards, pi to 2 pi passes over the top.
    const double rad = (r - l) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, l, bottom);
    cairo_line_to(cr, l, top + rad);
    cairo_arc(cr, kCx, top + rad, rad, kPi, 2 * kPi);
    cairo_line_to(cr, r, bottom);
    cairo_close_path(cr);
}
}  // namespace

void NorthFigures::Paint(cairo_t* cr, const NorthStyle& st, const NorthDress& d, Suit s, int value) {
    cairo_save(cr);
    if (d.niche) {
        NichePath(cr);
        Set(cr, d.ground);
        cairo_fill_preserve(cr);
        Stroke(cr, st.frame, 3);
        // A gilt moulding inside the arch.
        cairo_save(cr);
        // (kCx, 218) is the middle of the niche, halfway between 26 and 410, so the smaller copy
        // stays centred; its top moves from 26 to 30.8.
        cairo_translate(cr, kCx, 218);
        cairo_scale(cr, 0.94, 0.975);
        cairo_translate(cr, -kCx, -218);
        NichePath(cr);
        // cairo_restore brings back the scale but keeps the path, so the moulding is stroked with
        // an undistorted 1.6 pen.
        cairo_restore(cr);
        Stroke(cr, WithAlpha(kGold, 0.9), 1.6);
    } else {
        // A patch of meadow under the feet.
        Ellipse(cr, kCx, 398, 92, 14);
        Set(cr, d.ground);
        cairo_fill(cr);
    }
    if (value == 9) {
        Horse(cr, st, d, s);
        Rider(cr, st, d, s);
    } else {
        if (d.mirrored) {
            // Maps x to 2 * kCx - x, which swaps the hands. It sits inside this branch, so the
            // horse and rider are not turned.
            cairo_translate(cr, kCx, 0);
            cairo_scale(cr, -1, 1);
            cairo_translate(cr, -kCx, 0);
        }
        Standing(cr, st, d, s, value);
    }
    cairo_restore(cr);
}

}  // namespace artgen
