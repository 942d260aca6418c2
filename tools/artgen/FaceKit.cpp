/*
 * Draws a cartoon head as stacked cairo layers, in units where the face is about 2 wide around the
 * origin, with its top at y = -1.15 and the chin at 1.2. The caller's transform has to place and
 * scale it; pen widths are in the same small units. HairBack has to come first, because its larger
 * shapes cover the face area, then Neck, then Head, which hides the neck's upper end. HairFront
 * goes last, over the forehead. The layers share only the context and a read-only FaceSpec.
 */
#include "FaceKit.hpp"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

}  // namespace

// Tied to the skin colour, so a change of skin moves the outline and the wrinkles, which reuse it
// at lower alpha, together.
Colour FaceKit::Line(const FaceSpec& f) { return Darken(f.skin, 0.55); }

// Adds a closed path and paints nothing, so the caller chooses fill and pen. The left half repeats
// the right with x negated; edit both or the face turns lopsided.
void FaceKit::FaceOutline(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.15);
    cairo_curve_to(cr, 0.62, -1.15, 1.0, -0.78, 1.0, -0.15);
    cairo_curve_to(cr, 1.0, 0.5, 0.58, 1.2, 0, 1.2);
    cairo_curve_to(cr, -0.58, 1.2, -1.0, 0.5, -1.0, -0.15);
    cairo_curve_to(cr, -1.0, -0.78, -0.62, -1.15, 0, -1.15);
    cairo_close_path(cr);
}

void FaceKit::HairBack(cairo_t* cr, const FaceSpec& f) {
    const Colour line = Darken(f.hair, 0.45);
    // Short, Side, Spiky and Bald have nothing behind the head, so they reach the default and draw
    // nothing here.
    switch (f.hairStyle) {
        case HairStyle::Long:
            cairo_move_to(cr, -1.15, -0.4);
            cairo_curve_to(cr, -1.45, 0.6, -1.5, 1.6, -1.25, 2.3);
            cairo_line_to(cr, 1.25, 2.3);
            cairo_curve_to(cr, 1.5, 1.6, 1.45, 0.6, 1.15, -0.4);
            cairo_curve_to(cr, 1.1, -1.3, -1.1, -1.3, -1.15, -0.4);
            cairo_close_path(cr);
            FillLine(cr, f.hair, line, 0.06);
            break;
        case HairStyle::Bob:
            cairo_move_to(cr, -1.2, -0.5);
            cairo_curve_to(cr, -1.35, 0.3, -1.3, 0.9, -1.15, 1.05);
            cairo_curve_to(cr, -0.6, 1.15, 0.6, 1.15, 1.15, 1.05);
            cairo_curve_to(cr, 1.3, 0.9, 1.35, 0.3, 1.2, -0.5);
            cairo_curve_to(cr, 1.1, -1.4, -1.1, -1.4, -1.2, -0.5);
            cairo_close_path(cr);
            FillLine(cr, f.hair, line, 0.06);
            break;
        case HairStyle::Curly:
            for (int i = 0; i < 13; ++i) {
                // Thirteen curls run from 0.85 pi to 2.15 pi, which passes over the top because y
                // points down: i = 6 gives 1.5 pi, at (0, -1.32). Centres are about 0.38 apart
                // with a radius of 0.34, so neighbours overlap.
                double a = std::numbers::pi * (0.85 + i * 1.3 / 12);
                Circle(cr, 1.12 * std::cos(a), -0.2 + 1.12 * std::sin(a), 0.34);
            }
            Circle(cr, -1.05, 0.45, 0.3);
            Circle(cr, 1.05, 0.45, 0.3);
            // Winding keeps the overlaps solid, where even-odd would leave holes. The rule stays
            // set on the context afterwards.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            FillLine(cr, f.hair, line, 0.05);
            break;
        case HairStyle::Bun:
            // Spans y -1.77 to -0.93; the lower part is meant to disappear behind the head and the
            // front hair.
            Circle(cr, 0, -1.35, 0.42);
            FillLine(cr, f.hair, line, 0.06);
            break;
        case HairStyle::Ponytail:
            cairo_move_to(cr, 0.7, -0.9);
            cairo_curve_to(cr, 1.6, -0.9, 1.7, 0.3, 1.35, 1.3);
            cairo_curve_to(cr, 1.25, 0.6, 1.1, 0.0, 0.85, -0.3);
            cairo_close_path(cr);
            FillLine(cr, f.hair, line, 0.06);
            break;
        default: break;
    }
}

void FaceKit::Neck(cairo_t* cr, const FaceSpec& f, double length) {
    // Starts at 0.7, above the chin, so no gap shows once the head is painted over it. The length
    // moves only the lower end: 0.5 puts the bottom corners at y = 1.5.
    cairo_move_to(cr, -0.42, 0.7);
    cairo_line_to(cr, -0.46, 1.0 + length);
    cairo_curve_to(cr, -0.2, 1.12 + length, 0.2, 1.12 + length, 0.46, 1.0 + length);
    cairo_line_to(cr, 0.42, 0.7);
    cairo_close_path(cr);
    Set(cr, Darken(f.skin, 0.12));
    cairo_fill(cr);
}

void FaceKit::Head(cairo_t* cr, const FaceSpec& f) {
    const Colour line = Line(f);
    const Colour shade = Darken(f.skin, 0.14);
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        // Ears go down before the face, whose fill hides their inner parts: each spans 0.80 to
        // 1.14 from the middle, and the face edge is near 1.
        Ellipse(cr, side * 0.97, 0.1, 0.17, 0.26);
        FillLine(cr, f.skin, line, 0.05);
    }
    FaceOutline(cr);
    FillLine(cr, f.skin, line, 0.055);
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) Circle(cr, side * 0.58, 0.52, 0.17);
    Set(cr, WithAlpha(Hex(0xE2626A), f.female ? 0.32 : 0.2));
    cairo_fill(cr);
    // Eyes with a highlight; lashes for women.
    for (int side = -1; side <= 1; side += 2) {
        double x = side * 0.38;
        Ellipse(cr, x, 0.1, 0.105, 0.135);
        Set(cr, f.eyes);
        cairo_fill(cr);
        // The highlight shifts the same way in both eyes, as if from one light, while the lashes
        // multiply by side to point outwards.
        Circle(cr, x - 0.03, 0.055, 0.035);
        Set(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        if (f.female) {
            cairo_move_to(cr, x + side * 0.09, 0.02);
            cairo_line_to(cr, x + side * 0.19, -0.05);
            Stroke(cr, f.eyes, 0.045);
        }
        // Brows: lighter and thinner with age.
        cairo_move_to(cr, x - 0.17, -0.2);
        cairo_curve_to(cr, x - 0.08, -0.3, x + 0.08, -0.3, x + 0.18, -0.21);
        // Age acts in one step: above 0.75 the brow is mixed half and half with a pale grey,
        // otherwise the mix is 0 and the darkened hair colour stays. Brow width depends only on
        // the female flag.
        Colour brow = Mix(Darken(f.hair, 0.25), Hex(0xD8D2CA), f.age > 0.75 ? 0.5 : 0.0);
        Stroke(cr, brow, f.female ? 0.055 : 0.085);
        // Creases start at a lower age than pale brows, so 0.6 gives wrinkles with brows still in
        // the hair colour.
        if (f.age > 0.55) {
            // Crow's feet and a crease under the eye.
            cairo_move_to(cr, x - 0.12, 0.3);
            cairo_curve_to(cr, x - 0.04, 0.34, x + 0.06, 0.34, x + 0.13, 0.3);
            Stroke(cr, WithAlpha(line, 0.45), 0.03);
        }
    }
    if (f.age > 0.55) {
        // Both lines sit where the Bob fringe, which comes down to about y = -0.44, covers them
        // later.
        for (double y : {-0.62, -0.5}) {
            cairo_move_to(cr, -0.3, y);
            cairo_curve_to(cr, -0.1, y - 0.04, 0.1, y - 0.04, 0.3, y);
        }
        Stroke(cr, WithAlpha(line, 0.35), 0.03);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 0.3, 0.5);
            cairo_curve_to(cr, side * 0.38, 0.62, side * 0.36, 0.74, side * 0.3, 0.82);
        }
        Stroke(cr, WithAlpha(line, 0.35), 0.03);
    }
    // Nose.
    cairo_move_to(cr, 0.02, 0.22);
    cairo_curve_to(cr, 0.08, 0.35, 0.14, 0.45, 0.06, 0.5);
    cairo_curve_to(cr, 0.02, 0.52, -0.04, 0.52, -0.08, 0.49);
    Stroke(cr, shade, 0.055);
    // Beard first, then the mouth on top so the face keeps its expression.
    const Colour beardLine = Darken(f.hair, 0.45);
    // Moustache has no case here, as its shape is added after the mouth. The Full and Pointed
    // shapes cover y = 0.76, where the mouth sits, so a mouth painted earlier would be buried.
    switch (f.beard) {
        case BeardStyle::Full:
            cairo_move_to(cr, -0.98, 0.0);
            cairo_curve_to(cr, -1.0, 0.8, -0.6, 1.55, 0, 1.6);
            cairo_curve_to(cr, 0.6, 1.55, 1.0, 0.8, 0.98, 0.0);
            cairo_curve_to(cr, 0.85, 0.35, 0.7, 0.55, 0.45, 0.6);
            cairo_curve_to(cr, 0.2, 0.55, -0.2, 0.55, -0.45, 0.6);
            cairo_curve_to(cr, -0.7, 0.55, -0.85, 0.35, -0.98, 0.0);
            cairo_close_path(cr);
            FillLine(cr, f.hair, beardLine, 0.05);
            break;
        case BeardStyle::Pointed:
            cairo_move_to(cr, -0.75, 0.55);
            cairo_curve_to(cr, -0.6, 1.2, -0.25, 1.5, 0, 1.85);
            cairo_curve_to(cr, 0.25, 1.5, 0.6, 1.2, 0.75, 0.55);
            cairo_curve_to(cr, 0.4, 0.75, -0.4, 0.75, -0.75, 0.55);
            cairo_close_path(cr);
            FillLine(cr, f.hair, beardLine, 0.05);
            break;
        case BeardStyle::Goatee:
            cairo_move_to(cr, -0.22, 0.92);
            cairo_curve_to(cr, -0.22, 1.2, -0.1, 1.38, 0, 1.4);
            cairo_curve_to(cr, 0.1, 1.38, 0.22, 1.2, 0.22, 0.92);
            cairo_close_path(cr);
            FillLine(cr, f.hair, beardLine, 0.04);
            break;
        default: break;
    }
    // Mouth.
    if (f.female) {
        cairo_move_to(cr, -0.22, 0.76);
        cairo_curve_to(cr, -0.1, 0.7, -0.04, 0.72, 0, 0.74);
        cairo_curve_to(cr, 0.04, 0.72, 0.1, 0.7, 0.22, 0.76);
        cairo_curve_to(cr, 0.12, 0.9, -0.12, 0.9, -0.22, 0.76);
        cairo_close_path(cr);
        Set(cr, f.lips);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, -0.2, 0.76);
        cairo_curve_to(cr, -0.08, 0.86, 0.08, 0.86, 0.2, 0.76);
        Stroke(cr, Darken(f.lips, 0.35), 0.06);
    }
    // The three beard shapes share this moustache. It follows the mouth so that it hangs in front
    // of the lip.
    if (f.beard == BeardStyle::Moustache || f.beard == BeardStyle::Full || f.beard == BeardStyle::Pointed ||
        f.beard == BeardStyle::Goatee) {
        cairo_move_to(cr, 0, 0.6);
        cairo_curve_to(cr, 0.15, 0.55, 0.35, 0.58, 0.45, 0.74);
        cairo_curve_to(cr, 0.3, 0.7, 0.15, 0.72, 0, 0.7);
        cairo_curve_to(cr, -0.15, 0.72, -0.3, 0.7, -0.45, 0.74);
        cairo_curve_to(cr, -0.35, 0.58, -0.15, 0.55, 0, 0.6);
        cairo_close_path(cr);
        FillLine(cr, f.hair, beardLine, 0.035);
    }
    if (f.glasses) {
        // Each lens spans 0.14 to 0.62 from the middle and y -0.08 to 0.28, centred on the eye at
        // (0.38, 0.1). If the eyes move, the lenses must follow, and so must the bridge and arms,
        // which start at the lens edges.
        for (int side = -1; side <= 1; side += 2) RoundedRect(cr, side * 0.38 - 0.24, -0.08, 0.48, 0.36, 0.14);
        Set(cr, WithAlpha(Hex(0xFFFFFF), 0.18));
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x2A2A30), 0.07);
        cairo_move_to(cr, -0.14, 0.06);
        cairo_curve_to(cr, -0.05, 0.0, 0.05, 0.0, 0.14, 0.06);
        cairo_move_to(cr, -0.62, 0.04);
        cairo_line_to(cr, -0.95, 0.0);
        cairo_move_to(cr, 0.62, 0.04);
        cairo_line_to(cr, 0.95, 0.0);
        Stroke(cr, Hex(0x2A2A30), 0.06);
    }
}

void FaceKit::HairFront(cairo_t* cr, const FaceSpec& f) {
    const Colour line = Darken(f.hair, 0.45);
    switch (f.hairStyle) {
        case HairStyle::Bald:
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.98, -0.45);
                cairo_curve_to(cr, side * 1.12, -0.3, side * 1.12, 0.0, side * 1.02, 0.15);
                cairo_curve_to(cr, side * 0.95, 0.0, side * 0.92, -0.25, side * 0.98, -0.45);
                cairo_close_path(cr);
                FillLine(cr, f.hair, line, 0.04);
            }
            break;
        case HairStyle::Short:
        case HairStyle::Side:
        case HairStyle::Ponytail:
        case HairStyle::Bun:
        case HairStyle::Long:
        case HairStyle::Bob: {
            const bool side = f.hairStyle == HairStyle::Side || f.hairStyle == HairStyle::Long;
            cairo_move_to(cr, -1.04, 0.05);
            // These six styles share the cap from the left temple over the crown at y = -1.38 to
            // the right temple; only the lower edge differs. Each branch has to lead back to the
            // left side, or closing the path would cut across the face.
            cairo_curve_to(cr, -1.15, -0.6, -0.8, -1.38, 0, -1.38);
            cairo_curve_to(cr, 0.8, -1.38, 1.15, -0.6, 1.04, 0.05);
            // Side and Long sweep up to a parting at (-0.55, -0.95), Bob gets a nearly straight
            // fringe, and the other three share a symmetrical hairline.
            if (side) {
                cairo_curve_to(cr, 0.9, -0.3, 0.85, -0.55, 0.7, -0.7);
                cairo_curve_to(cr, 0.3, -0.5, -0.3, -0.6, -0.55, -0.95);
                cairo_curve_to(cr, -0.75, -0.6, -0.9, -0.35, -1.04, 0.05);
            } else if (f.hairStyle == HairStyle::Bob) {
                cairo_line_to(cr, 0.92, -0.5);
                cairo_curve_to(cr, 0.4, -0.42, -0.4, -0.42, -0.92, -0.5);
            } else {
                cairo_curve_to(cr, 0.95, -0.4, 0.8, -0.7, 0.55, -0.72);
                cairo_curve_to(cr, 0.2, -0.62, -0.2, -0.62, -0.55, -0.72);
                cairo_curve_to(cr, -0.8, -0.7, -0.95, -0.4, -1.04, 0.05);
            }
            cairo_close_path(cr);
            FillLine(cr, f.hair, line, 0.05);
            // A soft sheen.
            cairo_move_to(cr, -0.5, -1.12);
            cairo_curve_to(cr, -0.2, -1.25, 0.2, -1.25, 0.45, -1.15);
            Stroke(cr, WithAlpha(Lighten(f.hair, 0.45), 0.6), 0.07);
            break;
        }
        case HairStyle::Curly:
            for (int i = 0; i < 7; ++i) {
                double x = -0.8 + i * 0.27;
                // The sine arches the row over the skull: the end curls sit near y = -0.92 and the
                // middle one, i = 3, rises to about -1.10.
                Circle(cr, x, -0.92 - 0.18 * std::sin(i * 0.5), 0.26);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            FillLine(cr, f.hair, line, 0.045);
            break;
        case HairStyle::Spiky:
            cairo_move_to(cr, -1.04, 0.0);
            cairo_line_to(cr, -1.1, -0.75);
            for (int i = 0; i <= 6; ++i) {
                double x = -0.95 + i * 0.317;
                // Seven spikes alternate in height, even i peaking at -1.55 and odd i at -1.40,
                // and each drops to -1.08 before the next.
                cairo_line_to(cr, x - 0.05, -1.55 + (i % 2) * 0.15);
                cairo_line_to(cr, x + 0.12, -1.08);
            }
            cairo_line_to(cr, 1.1, -0.75);
            cairo_line_to(cr, 1.04, 0.0);
            cairo_curve_to(cr, 0.9, -0.5, 0.6, -0.75, 0, -0.72);
            cairo_curve_to(cr, -0.6, -0.75, -0.9, -0.5, -1.04, 0.0);
            cairo_close_path(cr);
            FillLine(cr, f.hair, line, 0.05);
            break;
    }
}

}  // namespace artgen
