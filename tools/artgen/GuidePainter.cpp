#include "GuidePainter.hpp"

#include "FaceKit.hpp"
#include "Fonts.hpp"
#include "Palette.hpp"
#include "SuitSymbols.hpp"

namespace artgen {
using namespace palette;
namespace {

// The teacher: glasses, her hair up in a bun, a card-room waistcoat over a cream blouse.
struct Teacher {
    FaceSpec face;
    Colour blouse = Hex(0xFFF6E6);
    Colour waistcoat = Hex(0x2F7A4C);
    Colour scarf = Hex(0xC0282F);
    Colour skirt = Hex(0x2B3552);
    Colour shoes = Hex(0x5A2A1E);
};

// Builds the one description that both the figure and the portrait use, so a change here shows in
// both. Face fields not set here keep the defaults of FaceSpec.
Teacher TheTeacher() {
    Teacher t;
    FaceSpec& f = t.face;
    f.skin = Hex(0xF0C6A0);
    f.hair = Hex(0x4A2A1A);
    f.hairStyle = HairStyle::Bun;
    f.female = true;
    f.glasses = true;
    f.age = 0.4;
    f.lips = Hex(0xC0485A);
    return t;
}

// --- Pieces in head units: the face is 1 unit wide each side, centred on the origin. ---

// A limb as a thick stroke through three points, in the colour of its sleeve.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width, Colour c) {
    cairo_move_to(cr, x0, y0);
    // Both control points sit on the middle point, so the curve bends towards it without touching
    // it. The right arm, with its elbow given as (-2.15, 3.1), passes through about (-1.92, 3.05)
    // halfway.
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    Stroke(cr, Darken(c, 0.4), width + 0.1);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    // The same curve again, 0.1 narrower than the dark stroke beneath, which leaves an outline of
    // 0.05 along each side.
    Stroke(cr, c, width);
}

void Hand(cairo_t* cr, const FaceSpec& f, double x, double y, double r) {
    Circle(cr, x, y, r);
    FillLine(cr, f.skin, FaceKit::Line(f), 0.05);
}

// The waistcoat's fronts, the neckerchief and the buttons over the blouse, for bust and figure.
void Waistcoat(cairo_t* cr, const Teacher& t, double shoulder, double hem, double hemHalf) {
    const Colour line = Darken(t.waistcoat, 0.45);
    // Multiplying x by side mirrors one front into the other. The inner edges stay apart, 0.05
    // from the middle at y 2.7 and 0.12 at the bottom, so a strip of blouse shows between them.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.55, 1.4);
        cairo_curve_to(cr, side * 1.0, 1.48, side * (shoulder - 0.1), 1.52, side * shoulder, 1.8);
        cairo_curve_to(cr, side * (shoulder + 0.05), 2.6, side * (hemHalf + 0.05), hem - 1.0, side * hemHalf, hem);
        cairo_line_to(cr, side * 0.12, hem + 0.25);
        cairo_line_to(cr, side * 0.05, 2.7);
        cairo_close_path(cr);
        SetLinear(cr, 0, 1.4, 0, hem, {{0, Lighten(t.waistcoat, 0.12)}, {1, Darken(t.waistcoat, 0.12)}});
        cairo_fill_preserve(cr);
        Stroke(cr, line, 0.05);
        // A welt pocket with a gold edge.
        cairo_move_to(cr, side * 0.45, hem - 0.7);
        cairo_line_to(cr, side * 0.95, hem - 0.8);
        Stroke(cr, kGold, 0.06);
    }
    // The number of buttons follows from the hem: 4.1 on the figure gives three, at 2.95, 3.4 and
    // 3.85, while 3.8 on the portrait stops after two.
    for (double y = 2.95; y < hem - 0.1; y += 0.45) Circle(cr, 0.12, y, 0.08);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 0.025);
    // The neckerchief: a knot and two points.
    cairo_move_to(cr, -0.5, 1.35);
    cairo_curve_to(cr, -0.2, 1.7, 0.2, 1.7, 0.5, 1.35);
    cairo_line_to(cr, 0.3, 1.95);
    cairo_line_to(cr, 0.05, 2.6);
    cairo_line_to(cr, -0.12, 2.0);
    cairo_line_to(cr, -0.3, 1.95);
    cairo_close_path(cr);
    FillLine(cr, t.scarf, Darken(t.scarf, 0.45), 0.05);
    Circle(cr, 0, 1.72, 0.16);
    FillLine(cr, Lighten(t.scarf, 0.1), Darken(t.scarf, 0.45), 0.04);
}

void Blouse(cairo_t* cr, const Teacher& t, double shoulder, double bottom, double bottomHalf) {
    // One closed outline, down the left side and back up the right. It has to be painted before
    // the waistcoat, which covers most of it.
    cairo_move_to(cr, -0.5, 1.35);
    cairo_curve_to(cr, -1.0, 1.45, -shoulder + 0.1, 1.5, -shoulder, 1.8);
    cairo_curve_to(cr, -shoulder - 0.05, 2.6, -bottomHalf, bottom - 1.0, -bottomHalf, bottom);
    cairo_line_to(cr, bottomHalf, bottom);
    cairo_curve_to(cr, bottomHalf, bottom - 1.0, shoulder + 0.05, 2.6, shoulder, 1.8);
    cairo_curve_to(cr, shoulder - 0.1, 1.5, 1.0, 1.45, 0.5, 1.35);
    cairo_close_path(cr);
    FillLine(cr, t.blouse, Darken(t.blouse, 0.35), 0.05);
}

// The settebello held up: an ivory card with its coin (a diamond in the French deck), its 7
// and the gold star of distinction.
void Settebello(cairo_t* cr, double cx, double cy, double w, double h, double angle, bool french) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.12);
    SetLinear(cr, 0, -h / 2, 0, h / 2, {{0, kIvory}, {1, kIvoryShade}});
    cairo_fill_preserve(cr);
    Stroke(cr, kCardEdge, w * 0.05);
    RoundedRect(cr, -w / 2 + w * 0.1, -h / 2 + w * 0.1, w * 0.8, h - w * 0.2, w * 0.07);
    Stroke(cr, WithAlpha(kGold, 0.9), w * 0.04);
    const Suit suit = french ? Suit::Diamonds : Suit::Coins;
    SuitSymbols::Draw(cr, suit, 0, h * 0.08, w * 0.55);
    TextPath(cr, Font::Black, h * 0.26, "7", -w * 0.22, -h * 0.16, Align::Centre);
    Set(cr, SuitSymbols::Ink(suit));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Figure(cairo_t* cr, bool french) {
    const Teacher t = TheTeacher();
    const FaceSpec& f = t.face;
    // A soft shadow on the floor.
    Ellipse(cr, 0, 8.9, 1.7, 0.22);
    Set(cr, WithAlpha(Hex(0x000000), 0.22));
    cairo_fill(cr);
    FaceKit::HairBack(cr, f);
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.2, 6.0);
        cairo_line_to(cr, side * 0.72, 6.0);
        cairo_curve_to(cr, side * 0.7, 7.2, side * 0.62, 8.2, side * 0.58, 8.65);
        cairo_line_to(cr, side * 0.3, 8.65);
        cairo_curve_to(cr, side * 0.26, 8.0, side * 0.2, 7.0, side * 0.2, 6.0);
        cairo_close_path(cr);
        FillLine(cr, Darken(f.skin, 0.08), FaceKit::Line(f), 0.05);
        cairo_move_to(cr, side * 0.22, 8.55);
        cairo_curve_to(cr, side * 0.24, 8.95, side * 1.05, 9.0, side * 1.0, 8.72);
        cairo_curve_to(cr, side * 0.9, 8.5, side * 0.6, 8.5, side * 0.22, 8.55);
        cairo_close_path(cr);
        FillLine(cr, t.shoes, Darken(t.shoes, 0.5), 0.05);
    }
    // The skirt, flared, with two pleats.
    cairo_move_to(cr, -1.0, 4.0);
    cairo_curve_to(cr, -1.25, 4.8, -1.55, 5.7, -1.7, 6.45);
    cairo_curve_to(cr, -0.6, 6.6, 0.6, 6.6, 1.7, 6.45);
    cairo_curve_to(cr, 1.55, 5.7, 1.25, 4.8, 1.0, 4.0);
    cairo_close_path(cr);
    SetLinear(cr, -1.7, 0, 1.7, 0, {{0, Lighten(t.skirt, 0.12)}, {1, Darken(t.skirt, 0.15)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Darken(t.skirt, 0.5), 0.05);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 0.4, 4.3);
        cairo_line_to(cr, side * 0.65, 6.45);
    }
    Stroke(cr, WithAlpha(Darken(t.skirt, 0.5), 0.6), 0.04);
    FaceKit::Neck(cr, f, 0.45);
    Blouse(cr, t, 1.4, 4.2, 1.0);
    Waistcoat(cr, t, 1.3, 4.1, 1.0);
    // Her right arm, the hand on her hip.
    Limb(cr, -1.3, 1.85, -2.15, 3.1, -1.15, 3.95, 0.5, t.blouse);
    Hand(cr, f, -1.1, 3.95, 0.25);
    // Her left arm holds the settebello up for the player to see.
    Limb(cr, 1.3, 1.85, 2.25, 3.05, 2.2, 1.9, 0.5, t.blouse);
    Settebello(cr, 2.25, 0.85, 1.0, 1.62, 0.16, french);
    Hand(cr, f, 2.24, 1.68, 0.27);
    // The thumb holds the card from the front.
    cairo_save(cr);
    cairo_translate(cr, 2.02, 1.42);
    cairo_rotate(cr, -0.7);
    Ellipse(cr, 0, 0, 0.2, 0.1);
    cairo_restore(cr);
    FillLine(cr, f.skin, FaceKit::Line(f), 0.04);
    FaceKit::Head(cr, f);
    FaceKit::HairFront(cr, f);
    // A warm smile over the painted mouth.
    cairo_move_to(cr, -0.24, 0.74);
    cairo_curve_to(cr, -0.1, 0.88, 0.1, 0.88, 0.24, 0.74);
    Stroke(cr, Darken(f.lips, 0.35), 0.045);
    // A gold hairpin through the bun.
    cairo_move_to(cr, -0.45, -1.55);
    cairo_line_to(cr, 0.5, -1.25);
    Stroke(cr, kGoldDark, 0.09);
    Circle(cr, 0.52, -1.24, 0.09);
    Set(cr, kGold);
    cairo_fill(cr);
}

void FullFigure(cairo_t* cr, int w, bool french) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 - 10, 98);
    cairo_scale(cr, 50, 50);
    Figure(cr, french);
    cairo_restore(cr);
}

void Portrait(cairo_t* cr, int s) {
    const Teacher t = TheTeacher();
    const FaceSpec& f = t.face;
    const double c = s / 2.0, r = c - 2;
    cairo_save(cr);
    Circle(cr, c, c, r);
    // The clip holds the background and the bust inside the disc, and preserving the path lets the
    // same circle be filled next.
    cairo_clip_preserve(cr);
    SetRadial2(cr, c - 30, c - 40, 10, c, c, r, {{0, Hex(0x5DBB84)}, {1, Hex(0x1F5E3A)}});
    cairo_fill(cr);
    for (double rr : {r * 0.82, r * 0.6}) {
        Circle(cr, c, c, rr);
        Set(cr, WithAlpha(Hex(0xFFFFFF), 0.08));
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    }
    cairo_translate(cr, c, s * 0.44);
    cairo_scale(cr, s * 0.185, s * 0.185);
    FaceKit::HairBack(cr, f);
    FaceKit::Neck(cr, f, 0.5);
    // The shoulders are wider than on the full figure and the bottom edge is meant to be cut off:
    // at size 256 it falls near pixel 293, below the disc's end at 254.
    Blouse(cr, t, 2.5, 3.8, 2.9);
    Waistcoat(cr, t, 2.2, 3.8, 2.4);
    FaceKit::Head(cr, f);
    FaceKit::HairFront(cr, f);
    cairo_move_to(cr, -0.24, 0.74);
    cairo_curve_to(cr, -0.1, 0.88, 0.1, 0.88, 0.24, 0.74);
    Stroke(cr, Darken(f.lips, 0.35), 0.045);
    cairo_move_to(cr, -0.45, -1.55);
    cairo_line_to(cr, 0.5, -1.25);
    Stroke(cr, kGoldDark, 0.09);
    cairo_restore(cr);
    // The ring waits until the clip is gone. At size 256 it reaches about 127.7 from the centre,
    // past the clip radius of 126, and would otherwise lose its outer edge.
    Circle(cr, c, c, r - 1.5);
    Set(cr, kGold);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
}

// The plain banner's emblem: two fanned cards, the settebello in front, on a green medallion.
void Emblem(cairo_t* cr, int s, bool french) {
    const double c = s / 2.0, r = c - 3;
    Circle(cr, c, c, r);
    SetRadial2(cr, c - 12, c - 16, 4, c, c, r, {{0, Hex(0x4FAE74)}, {1, Hex(0x1E5A37)}});
    cairo_fill_preserve(cr);
    Set(cr, kGold);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    Circle(cr, c, c, r - s * 0.06);
    Set(cr, WithAlpha(kGoldLight, 0.5));
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
    const double w = s * 0.3, h = w * 1.62;
    cairo_save(cr);
    cairo_translate(cr, c - s * 0.09, c + s * 0.03);
    cairo_rotate(cr, -0.3);
    RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.12);
    SetLinear(cr, 0, -h / 2, 0, h / 2, {{0, kIvory}, {1, kIvoryShade}});
    cairo_fill_preserve(cr);
    Stroke(cr, kCardEdge, w * 0.05);
    SuitSymbols::Draw(cr, french ? Suit::Hearts : Suit::Cups, 0, 0, w * 0.5);
    cairo_restore(cr);
    Settebello(cr, c + s * 0.1, c + s * 0.01, w, h, 0.22, french);
}

}  // namespace

void GuidePainter::Add(Pictures& out) {
    // The pictures that hold a card come for each deck; "_french" shows the French one.
    for (bool french : {false, true}) {
        const std::string suffix = french ? "_french" : "";
        out.push_back({"Guide/teacher" + suffix, 300, 600, [french](cairo_t* cr) { FullFigure(cr, 300, french); }, {}});
        out.push_back({"Guide/emblem" + suffix, 128, 128, [french](cairo_t* cr) { Emblem(cr, 128, french); }, {}});
    }
    out.push_back({"Guide/teacher_head", 256, 256, [](cairo_t* cr) { Portrait(cr, 256); }, {}});
}

}  // namespace artgen
