/*
 * Paints twelve 256 by 256 portraits, a bust inside a coloured disc. A number picks a Person
 * record holding face, colours, outfit and hat, and Portrait paints that record in layers from
 * back to front, so the call order decides what covers what. The figure is drawn in head units
 * under a translate and scale, while the disc and rim are in pixels. Add merely queues closures;
 * the painting happens when one is called with a cairo context.
 */
#include "AvatarPainter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "FaceKit.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {

enum class Hat { None, FlatCap, Fedora, Beret, SunHat };
enum class Outfit { Shirt, Jacket, Hoodie, Sweater, Blouse, Suit };

// A new Person gets no hat and no jewellery, but outfit has no initial value, so a branch of
// PersonOf that forgot to set it would leave Clothes switching on an indeterminate value.
struct Person {
    FaceSpec face;
    Colour disc, clothes, accent;
    Outfit outfit;
    Hat hat = Hat::None;
    Colour hatColour = Hex(0x444444);
    bool earrings = false, necklace = false;
};

// Looks are fixed per number, so the same n gives the same person on each run. The record starts
// from its defaults and a case lists just what differs, such as a beard, glasses or lip colour.
Person PersonOf(int n) {
    Person p;
    FaceSpec& f = p.face;
    // Even numbers are female, so moving a look to another number of different parity also changes
    // this flag.
    f.female = n % 2 == 0;
    switch (n) {
        case 1:
            f.skin = Hex(0xF3CFAE); f.hair = Hex(0x6B4226); f.hairStyle = HairStyle::Side; f.age = 0.15;
            p.disc = Hex(0x5FAE6E); p.clothes = Hex(0x3A6FB8); p.accent = Hex(0xFFFFFF); p.outfit = Outfit::Shirt;
            break;
        case 2:
            f.skin = Hex(0xD9A77E); f.hair = Hex(0x231915); f.hairStyle = HairStyle::Long; f.age = 0.15;
            p.disc = Hex(0xE88AA6); p.clothes = Hex(0xF3F0EA); p.accent = Hex(0xC23B5A); p.outfit = Outfit::Blouse;
            p.earrings = true;
            break;
        case 3:
            f.skin = Hex(0xEFC4A0); f.hair = Hex(0xCFCAC2); f.hairStyle = HairStyle::Bald; f.age = 0.85;
            f.beard = BeardStyle::Full; f.glasses = true;
            p.disc = Hex(0xD9B26A); p.clothes = Hex(0x7B5236); p.accent = Hex(0xE9E2D2); p.outfit = Outfit::Jacket;
            break;
        case 4:
            f.skin = Hex(0x8E5A3A); f.hair = Hex(0x1C1412); f.hairStyle = HairStyle::Curly; f.age = 0.25;
            f.lips = Hex(0x9E3B45);
            p.disc = Hex(0xF2C94C); p.clothes = Hex(0xE0733A); p.accent = Hex(0xFFE8A8); p.outfit = Outfit::Sweater;
            p.earrings = true;
            break;
        case 5:
            f.skin = Hex(0x7A4B30); f.hair = Hex(0x16110F); f.hairStyle = HairStyle::Short; f.age = 0.35;
            f.beard = BeardStyle::Goatee;
            p.disc = Hex(0x5B8FD9); p.clothes = Hex(0x2F3D52); p.accent = Hex(0xD9DEE6); p.outfit = Outfit::Sweater;
            p.hat = Hat::FlatCap; p.hatColour = Hex(0x6E6456);
            break;
        case 6:
            f.skin = Hex(0xF0CDB4); f.hair = Hex(0xD6D2CC); f.hairStyle = HairStyle::Bun; f.age = 0.85;
            f.glasses = true; f.lips = Hex(0xB0555E);
            p.disc = Hex(0xA986D6); p.clothes = Hex(0x7C5CA8); p.accent = Hex(0xF6F1E6); p.outfit = Outfit::Sweater;
            p.necklace = true;
            break;
        case 7:
            f.skin = Hex(0xE8B68F); f.hair = Hex(0xE0B850); f.hairStyle = HairStyle::Spiky; f.age = 0.1;
            p.disc = Hex(0xF29A4A); p.clothes = Hex(0x3D9B8F); p.accent = Hex(0xE8F4F1); p.outfit = Outfit::Hoodie;
            break;
        case 8:
            f.skin = Hex(0xF6D8C2); f.hair = Hex(0xB4482A); f.hairStyle = HairStyle::Bob; f.age = 0.2;
            p.disc = Hex(0x4FB3B3); p.clothes = Hex(0x2D4E7A); p.accent = Hex(0xF2F2F2); p.outfit = Outfit::Blouse;
            p.hat = Hat::Beret; p.hatColour = Hex(0xC0392B);
            break;
        case 9:
            f.skin = Hex(0xC99570); f.hair = Hex(0x2B1D16); f.hairStyle = HairStyle::Side; f.age = 0.5;
            f.beard = BeardStyle::Moustache;
            p.disc = Hex(0xD2584F); p.clothes = Hex(0x2E3440); p.accent = Hex(0xB02028); p.outfit = Outfit::Suit;
            p.hat = Hat::Fedora; p.hatColour = Hex(0x5A4634);
            break;
        case 10:
            f.skin = Hex(0xB07A55); f.hair = Hex(0x4A2C1A); f.hairStyle = HairStyle::Ponytail; f.age = 0.3;
            f.lips = Hex(0xA8424C);
            p.disc = Hex(0x7FC27A); p.clothes = Hex(0xF4E2B8); p.accent = Hex(0x5E8C4A); p.outfit = Outfit::Blouse;
            p.hat = Hat::SunHat; p.hatColour = Hex(0xE8D29A); p.earrings = true;
            break;
        case 11:
            f.skin = Hex(0xF2C9A8); f.hair = Hex(0xEDEBE6); f.hairStyle = HairStyle::Short; f.age = 0.95;
            f.beard = BeardStyle::Pointed;
            p.disc = Hex(0x3F5B8C); p.clothes = Hex(0x9A3B2E); p.accent = Hex(0xEDE6D8); p.outfit = Outfit::Jacket;
            p.hat = Hat::FlatCap; p.hatColour = Hex(0x3E4A5E);
            break;
        // Number 12 lands here, as would a number outside 1 to 11. The parity flag above still
        // follows n, so 13 would get these colours with female set to false.
        default:
            f.skin = Hex(0xF1D3B3); f.hair = Hex(0x141218); f.hairStyle = HairStyle::Bob; f.age = 0.2;
            f.glasses = true; f.lips = Hex(0xC45A64);
            p.disc = Hex(0xF08A76); p.clothes = Hex(0x3B3552); p.accent = Hex(0xF4C04E); p.outfit = Outfit::Sweater;
            break;
    }
    return p;
}

// Paints the torso, then the details of one outfit over it, then the necklace on top. Coordinates
// are head units with y growing downwards, and it expects the scale set by Portrait.
void Clothes(cairo_t* cr, const Person& p) {
    const Colour line = Darken(p.clothes, 0.45);
    // Shoulders, in head units (face half-width 1).
    cairo_move_to(cr, -0.7, 1.35);
    cairo_curve_to(cr, -1.6, 1.5, -2.3, 1.6, -2.55, 2.3);
    // The torso runs past the disc on purpose: at 45 pixels per unit, 2.9 is 130.5 pixels from the
    // centre line against a disc radius of 126, so the clip forms the lower edge.
    cairo_line_to(cr, -2.9, 3.6);
    cairo_line_to(cr, 2.9, 3.6);
    cairo_line_to(cr, 2.55, 2.3);
    cairo_curve_to(cr, 2.3, 1.6, 1.6, 1.5, 0.7, 1.35);
    cairo_close_path(cr);
    SetLinear(cr, 0, 1.3, 0, 3.6, {{0, Lighten(p.clothes, 0.1)}, {1, Darken(p.clothes, 0.15)}});
    // Keeping the path lets the outline follow the same shape. Stroke then clears it, so the
    // outfit details start from an empty path.
    cairo_fill_preserve(cr);
    Stroke(cr, line, 0.06);
    switch (p.outfit) {
        case Outfit::Shirt:
            // Side takes the values -1 and 1, which mirrors one collar half into the other. The
            // same loop form is used for lapels, laces and earrings.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.1, 1.85);
                cairo_line_to(cr, side * 0.62, 1.3);
                cairo_line_to(cr, side * 0.75, 1.75);
                cairo_close_path(cr);
                FillLine(cr, p.accent, Darken(p.accent, 0.3), 0.05);
            }
            // Three buttons are gathered in one path and filled once; Circle opens a new subpath,
            // so no line joins them.
            for (double y : {2.3, 2.8, 3.3}) Circle(cr, 0, y, 0.07);
            Set(cr, Darken(p.clothes, 0.4));
            cairo_fill(cr);
            break;
        case Outfit::Jacket:
        case Outfit::Suit:
            cairo_move_to(cr, -0.6, 1.4);
            cairo_line_to(cr, 0, 2.6);
            cairo_line_to(cr, 0.6, 1.4);
            cairo_line_to(cr, 0.7, 3.6);
            cairo_line_to(cr, -0.7, 3.6);
            cairo_close_path(cr);
            // A suit needs accent for its tie, so its shirt panel has a fixed off-white instead. A
            // plain jacket has no tie and shows accent here.
            Set(cr, p.outfit == Outfit::Suit ? Hex(0xF5F5F2) : p.accent);
            cairo_fill(cr);
            if (p.outfit == Outfit::Suit) {
                cairo_move_to(cr, 0, 1.75);
                cairo_line_to(cr, 0.16, 1.95);
                cairo_line_to(cr, 0.1, 3.2);
                cairo_line_to(cr, 0, 3.4);
                cairo_line_to(cr, -0.1, 3.2);
                cairo_line_to(cr, -0.16, 1.95);
                cairo_close_path(cr);
                FillLine(cr, p.accent, Darken(p.accent, 0.4), 0.04);
            }
            // Lapels come last so that they overlap the edges of the shirt panel and the tie.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.6, 1.4);
                cairo_line_to(cr, side * 0.05, 2.9);
                cairo_line_to(cr, side * 0.75, 2.3);
                cairo_line_to(cr, side * 0.95, 1.5);
                cairo_close_path(cr);
                FillLine(cr, Darken(p.clothes, 0.15), line, 0.05);
            }
            break;
        case Outfit::Hoodie:
            cairo_move_to(cr, -1.5, 1.45);
            cairo_curve_to(cr, -1.2, 2.3, 1.2, 2.3, 1.5, 1.45);
            // The hood is a single open curve drawn with a very wide line, 0.35 units or nearly 16
            // pixels, rather than a filled shape.
            Stroke(cr, Darken(p.clothes, 0.25), 0.35);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.35, 2.0);
                cairo_line_to(cr, side * 0.4, 2.9);
            }
            Stroke(cr, p.accent, 0.08);
            break;
        case Outfit::Sweater:
            cairo_move_to(cr, -0.75, 1.4);
            cairo_curve_to(cr, -0.5, 1.9, 0.5, 1.9, 0.75, 1.4);
            Stroke(cr, Darken(p.clothes, 0.25), 0.22);
            cairo_move_to(cr, -2.6, 2.9);
            // The stripe stays inside the torso: the round cap adds half of 0.16, so it ends at
            // 2.68, while the torso edge at this height is about 2.71.
            cairo_line_to(cr, 2.6, 2.9);
            Stroke(cr, WithAlpha(p.accent, 0.7), 0.16);
            break;
        case Outfit::Blouse:
            cairo_move_to(cr, -0.85, 1.38);
            cairo_curve_to(cr, -0.6, 2.4, 0.6, 2.4, 0.85, 1.38);
            cairo_close_path(cr);
            // The neckline is filled with slightly darkened skin, which makes the blouse look cut
            // open.
            Set(cr, Darken(p.face.skin, 0.05));
            cairo_fill(cr);
            // The fill cleared the path, so the curve is built again, this time left open. A
            // closed path would draw the trim straight across the top of the neckline as well.
            cairo_move_to(cr, -0.85, 1.38);
            cairo_curve_to(cr, -0.6, 2.4, 0.6, 2.4, 0.85, 1.38);
            Stroke(cr, p.accent, 0.14);
            break;
    }
    if (p.necklace) {
        for (int i = -4; i <= 4; ++i) {
            // t runs from -1 to 1 and the beads hang on a parabola: the ends sit at y 1.5, the
            // middle bead at 1.85, and t = 0.5 gives x 0.35 and y 1.7625.
            double t = i / 4.0;
            Circle(cr, t * 0.7, 1.5 + 0.35 * (1 - t * t), 0.08);
        }
        Set(cr, Hex(0xFBF6EC));
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0xA89F90), 0.025);
    }
}

// Paints the part of a hat that belongs behind the head. Just the sun hat has one, its wide brim,
// so other hats leave the context untouched here.
void HatBack(cairo_t* cr, const Person& p) {
    if (p.hat == Hat::SunHat) {
        Ellipse(cr, 0, -0.95, 2.1, 0.5);
        FillLine(cr, p.hatColour, Darken(p.hatColour, 0.35), 0.06);
    }
}

// Paints the hat over the front hair, so it must run after FaceKit::HairFront. With Hat::None the
// default branch draws nothing.
void HatFront(cairo_t* cr, const Person& p) {
    const Colour line = Darken(p.hatColour, 0.45);
    switch (p.hat) {
        case Hat::FlatCap:
            cairo_move_to(cr, -1.1, -0.55);
            cairo_curve_to(cr, -1.3, -1.5, 1.0, -1.7, 1.15, -0.75);
            cairo_curve_to(cr, 1.5, -0.7, 1.6, -0.45, 1.3, -0.4);
            cairo_curve_to(cr, 0.4, -0.45, -0.4, -0.6, -1.1, -0.55);
            cairo_close_path(cr);
            FillLine(cr, p.hatColour, line, 0.06);
            cairo_move_to(cr, -0.9, -0.7);
            cairo_curve_to(cr, -0.2, -0.8, 0.6, -0.75, 1.12, -0.72);
            Stroke(cr, WithAlpha(line, 0.7), 0.05);
            break;
        case Hat::Fedora:
            // Brim, crown and band go down in this order: the crown hides the middle of the brim,
            // and the band's 2.1 width matches the crown's base from -1.05 to 1.05.
            Ellipse(cr, 0, -0.78, 1.65, 0.3);
            FillLine(cr, p.hatColour, line, 0.06);
            cairo_move_to(cr, -1.05, -0.8);
            cairo_curve_to(cr, -1.1, -1.7, -0.6, -1.85, 0, -1.6);
            cairo_curve_to(cr, 0.6, -1.85, 1.1, -1.7, 1.05, -0.8);
            cairo_close_path(cr);
            FillLine(cr, p.hatColour, line, 0.06);
            cairo_rectangle(cr, -1.05, -1.08, 2.1, 0.26);
            Set(cr, Hex(0x2A2420));
            cairo_fill(cr);
            break;
        case Hat::Beret:
            cairo_save(cr);
            // A negative angle lifts the right side, since y points down. The restore below undoes
            // the tilt, so the small stalk is placed in untilted head units.
            cairo_rotate(cr, -0.2);
            Ellipse(cr, 0.1, -1.1, 1.35, 0.5);
            FillLine(cr, p.hatColour, line, 0.06);
            cairo_restore(cr);
            Circle(cr, 0.1, -1.62, 0.1);
            Set(cr, line);
            cairo_fill(cr);
            break;
        case Hat::SunHat:
            cairo_move_to(cr, -1.1, -0.95);
            cairo_curve_to(cr, -1.1, -1.9, 1.1, -1.9, 1.1, -0.95);
            cairo_close_path(cr);
            FillLine(cr, p.hatColour, line, 0.06);
            cairo_rectangle(cr, -1.1, -1.2, 2.2, 0.24);
            // The ribbon takes the clothes' accent colour, which ties this hat to the outfit.
            Set(cr, p.accent);
            cairo_fill(cr);
            break;
        default: break;
    }
}

// Paints one complete picture. The clip and the head-unit scale live between save and restore, and
// the rim is added afterwards in plain pixels.
void Portrait(cairo_t* cr, int n) {
    const Person p = PersonOf(n);
    const double c = 128, r = 126;
    cairo_save(cr);
    Circle(cr, c, c, r);
    // The clip holds until the restore, cutting shoulders and hats to the disc. The preserved path
    // is what the gradient fill below paints.
    cairo_clip_preserve(cr);
    SetRadial2(cr, c - 30, c - 40, 10, c, c, r, {{0, Lighten(p.disc, 0.3)}, {1, Darken(p.disc, 0.1)}});
    cairo_fill(cr);
    // Soft rings in the disc.
    for (double rr : {r * 0.82, r * 0.6}) {
        Circle(cr, c, c, rr);
        Set(cr, WithAlpha(Hex(0xFFFFFF), 0.08));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // Moves the origin to the middle of the head, a little above the disc centre, and makes one
    // unit 45 pixels. Line widths scale too, so 0.06 becomes 2.7 pixels.
    cairo_translate(cr, c, 116);
    cairo_scale(cr, 45, 45);
    // The back layers must come before the neck, clothes and head, which would otherwise be
    // covered by hair and brim.
    HatBack(cr, p);
    FaceKit::HairBack(cr, p.face);
    FaceKit::Neck(cr, p.face, 0.5);
    Clothes(cr, p);
    FaceKit::Head(cr, p.face);
    if (p.earrings) {
        // Earrings go on after the head but before the front hair, so long strands can fall over
        // them.
        for (int side = -1; side <= 1; side += 2) Circle(cr, side * 0.98, 0.5, 0.1);
        Set(cr, kGold);
        cairo_fill(cr);
    }
    FaceKit::HairFront(cr, p.face);
    HatFront(cr, p);
    cairo_restore(cr);
    // Rim.
    Circle(cr, c, c, r - 2);
    // Radius 124 with a 4 pixel line covers 122 to 126, ending exactly at the disc's edge and
    // hiding the clipped border.
    Set(cr, WithAlpha(Darken(p.disc, 0.45), 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

}  // namespace

// Appends twelve pictures numbered from 1. The closure copies n because it may run after the loop
// has ended.
void AvatarPainter::Add(Pictures& out) {
    for (int n = 1; n <= 12; ++n)
        out.push_back({"Head/头像" + std::to_string(n), 256, 256, [n](cairo_t* cr) { Portrait(cr, n); }, {}});
}

}  // namespace artgen
