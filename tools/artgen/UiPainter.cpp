/*
 * Paints the game's interface pictures with cairo: panels, buttons, icons, frames, badges, card
 * lights, particles and the app icon. Drawing is deferred: UiPainter::Add appends an entry with a
 * path, a size, a closure and sometimes a border to the caller's list, and a picture appears when
 * its closure is run on a context. The painters take the canvas size as arguments and mostly work
 * from the back forwards, with shadow first, then fill, outline and gloss, so the order of their
 * steps matters. Filled and stroked icons share one routine that adds their shadow. The app icon
 * can also be painted directly at another size through UiPainter::AppIcon.
 */
#include "UiPainter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "CardPainter.hpp"
#include "Fonts.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;

// ---------- panels ----------

void Panel(cairo_t* cr, int w, int h) {
    // A stroke is centred on its path, so the 4-wide outline on a path inset by 2 ends exactly at
    // the canvas edge. A smaller inset would cut the outline off.
    RoundedRect(cr, 2, 2, w - 4, h - 4, 28);
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0xFBF3DF)}, {1, Hex(0xEEDDB8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xB8925A), 4);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 20);
    Stroke(cr, WithAlpha(Hex(0xC9A86A), 0.7), 1.5);
}

// The dark panel; OPACITY 1 for one that must read over busy text (the rank-up overlay).
void PanelDark(cairo_t* cr, int w, int h, double opacity = 0.88) {
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 28);
    // The panel is slightly denser at the bottom: the default 0.88 runs from 0.86 to 0.90. The cap
    // matters for opacity 1, where the bottom would otherwise get 1.02; the top is then 0.98.
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x1C2230, opacity - 0.02)}, {1, Hex(0x10141C, opacity + 0.02 > 1 ? 1 : opacity + 0.02)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFFFFF, 0.22), 2);
}

// The tails are painted before the band, which starts at x 44 and so covers their inner 16 pixels,
// up to x 60. In the reverse order the tails would lie on top of the ribbon.
void Banner(cairo_t* cr, int w, int h) {
    // Ribbon tails with a notch, folded under the band.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // The second tail is the first one mirrored, x becoming w - x: at a width of 400, the span
        // from 2 to 60 lands on 340 to 398. The save and restore keep the mirroring away from the
        // band.
        if (side == 1) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 2, 22);
        cairo_line_to(cr, 60, 22);
        cairo_line_to(cr, 60, h - 10);
        cairo_line_to(cr, 2, h - 10);
        // The notch lies halfway down the tail's outer edge; at a height of 96 that is (22 + 86) /
        // 2 = 54.
        cairo_line_to(cr, 22, (22 + h - 10) / 2.0);
        cairo_close_path(cr);
        Set(cr, Hex(0x8E1A22));
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x5A0E14), 2);
        // The dark fold is a triangle hanging from the band's lower edge at h - 10. It spans from
        // the band's end at x 44 to the tail's inner edge at x 60, so it moves with either of
        // these numbers.
        cairo_move_to(cr, 44, h - 10);
        cairo_line_to(cr, 60, h - 2);
        cairo_line_to(cr, 60, h - 10);
        cairo_close_path(cr);
        Set(cr, Hex(0x4A0A10));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 44, 8, w - 88, h - 18);
    SetLinear(cr, 0, 8, 0, h - 10, {{0, Hex(0xD9434B)}, {0.5, Hex(0xB8262F)}, {1, Hex(0x8E1A22)}});
    cairo_fill(cr);
    // Both gold lines go into one path and are stroked together below. They run 5 pixels inside
    // the band's edges, which are at 8 and h - 10.
    for (double y : {13.0, h - 15.0}) {
        cairo_move_to(cr, 44, y);
        cairo_line_to(cr, w - 44, y);
    }
    Stroke(cr, kGold, 3);
    cairo_rectangle(cr, 44, 8, w - 88, h - 18);
    Stroke(cr, Hex(0x5A0E14), 2);
}

void Speech(cairo_t* cr, int w, int h) {
    // Thirty rows are set aside for the tail. At a height of 140, bh is 110, the bubble's path
    // ends at 112 and the tail's tip reaches 137.
    const double bh = h - 30;
    RoundedRect(cr, 2, 2, w - 4, bh, 26);
    cairo_move_to(cr, 26, bh - 10);
    cairo_line_to(cr, 18, h - 3);
    cairo_line_to(cr, 60, bh - 10);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Set(cr, Hex(0xFFFDF7));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x3A3A46), 3);
    // Hide the seam between bubble and tail.
    cairo_move_to(cr, 28, bh - 2);
    cairo_line_to(cr, 57, bh - 2);
    Stroke(cr, Hex(0xFFFDF7), 5);
}

// A bubble without a tail, and the tail on its own: the scene puts the tail under whatever
// the bubble speaks of. The tail's top rows are bubble-coloured and cover the bubble's edge.
void Bubble(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 26);
    Set(cr, Hex(0xFFFDF7));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x3A3A46), 3);
}

// The steps must stay in this order: the fill, the outline of the slanted sides, then a strip over
// the top rows that clears the outline's upper ends from the opening.
void BubbleTail(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, w / 2.0, h - 3);
    cairo_line_to(cr, w - 2, 0);
    cairo_close_path(cr);
    Set(cr, Hex(0xFFFDF7));
    cairo_fill(cr);
    // The sides are traced again without closing the path, because a closed one would also draw a
    // line across the top, where the tail opens into the bubble.
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, w / 2.0, h - 3);
    cairo_line_to(cr, w - 2, 0);
    Stroke(cr, Hex(0x3A3A46), 3);
    // The strip is 5 rows high and so can cover the bubble's 3-wide outline. It stays 4 pixels
    // clear of both sides, which keeps the slanted outline visible at its outer edge.
    cairo_rectangle(cr, 4, 0, w - 8, 5);
    Set(cr, Hex(0xFFFDF7));
    cairo_fill(cr);
}

void Ring(cairo_t* cr, int s) {
    // The radius leaves room for half of the 9-wide line: at 128 it is 58, so the ring spans 53.5
    // to 62.5 and stays inside the canvas, whose half is 64.
    Circle(cr, s / 2.0, s / 2.0, s / 2.0 - 6);
    cairo_set_line_width(cr, 9);
    Set(cr, Hex(0xFFFFFF));
    cairo_stroke(cr);
}

void Row(cairo_t* cr, int w, int h) {
    // The path runs along the canvas edge itself, so just the inner half of the outline, 0.75
    // pixels, is visible.
    RoundedRect(cr, 0, 0, w, h, 12);
    Set(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFFFFF, 0.5), 1.5);
}

// ---------- buttons ----------

void Button(cairo_t* cr, int w, int h, Colour c) {
    const double r = (h - 8) / 2.0;
    // The lip below gives a pressed-in-plastic depth without heavy shading.
    RoundedRect(cr, 2, 8, w - 4, h - 10, r);
    // The lip reaches down to h - 2 and the face painted over it to h - 8, so 6 rows of the darker
    // colour remain visible below the face. Changing one of the two rectangles changes that depth.
    Set(cr, Darken(c, 0.38));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 10, r);
    SetLinear(cr, 0, 2, 0, h - 8, {{0, Lighten(c, 0.22)}, {1, Darken(c, 0.06)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Darken(c, 0.3), 2);
    // The gloss covers the upper 42 percent of the face's height: for a height of 72 that is 62 *
    // 0.42, about 26 rows, starting at y 6. The gradient below repeats the same expression and
    // must follow any change to it.
    RoundedRect(cr, 10, 6, w - 20, (h - 10) * 0.42, r * 0.7);
    SetLinear(cr, 0, 6, 0, 6 + (h - 10) * 0.42, {{0, Hex(0xFFFFFF, 0.42)}, {1, Hex(0xFFFFFF, 0.08)}});
    cairo_fill(cr);
}

void RoundButton(cairo_t* cr, int s) {
    const Colour c = Hex(0x2F78C4);
    const double r = s / 2.0 - 3;
    // The base circle is centred 3 below the middle and the face 1 above it, with the same radius,
    // so a crescent up to 4 pixels deep shows underneath. At 96 the base ends exactly on the
    // canvas's last row.
    Circle(cr, s / 2.0, s / 2.0 + 3, r);
    Set(cr, Darken(c, 0.4));
    cairo_fill(cr);
    Circle(cr, s / 2.0, s / 2.0 - 1, r);
    SetLinear(cr, 0, 0, 0, s, {{0, Lighten(c, 0.25)}, {1, Darken(c, 0.08)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Darken(c, 0.3), 2);
    Ellipse(cr, s / 2.0, s * 0.3, r * 0.68, r * 0.38);
    SetLinear(cr, 0, s * 0.1, 0, s * 0.5, {{0, Hex(0xFFFFFF, 0.45)}, {1, Hex(0xFFFFFF, 0.05)}});
    cairo_fill(cr);
}

void SwitchTrack(cairo_t* cr, int w, int h) {
    // The corner radius is half the height of the path, which makes the ends full half circles
    // whatever the height.
    RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    SetLinear(cr, 0, 0, 0, h, {{0, Hex(0x000000, 0.45)}, {1, Hex(0x000000, 0.25)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFFFFF, 0.25), 1.5);
}

void SwitchOn(cairo_t* cr, int w, int h) { Button(cr, w, h, Hex(0x3FAE5A)); }

void BarFrame(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    Set(cr, Hex(0x141820, 0.8));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xE8D6A8), 2);
}

// Made to lie in BarFrame at the same canvas size. The frame's outline takes up the outer 2 pixels
// and the fill starts at 3, which leaves a dark gap of 1 pixel between them.
void BarFill(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    SetLinear(cr, 0, 3, 0, h - 3, {{0, Hex(0xFFE17A)}, {0.5, Hex(0xF2B233)}, {1, Hex(0xC7821A)}});
    cairo_fill(cr);
    RoundedRect(cr, 8, 5, w - 16, (h - 10) * 0.4, (h - 10) * 0.2);
    Set(cr, Hex(0xFFFFFF, 0.4));
    cairo_fill(cr);
}

// ---------- icons: white glyphs on a soft shadow so they read on light buttons too ----------

template <class F>
void Glyph(cairo_t* cr, int s, F&& path, bool stroke, double width = 0) {
    // Round caps and joins are set on both contexts, since line settings belong to a context and
    // the shadow is stroked on another one.
    auto lineStyle = [](cairo_t* c, double w) {
        cairo_set_line_width(c, w);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    };
    // PATH is run once for the shadow and again for the glyph, so it must do no more than build
    // the path and, if needed, set the fill rule. A stroked glyph needs a WIDTH; a filled one
    // ignores it.
    if (stroke) {
        // An open line has no proper area to fill, so its shadow is stroked on a separate canvas,
        // 2 wider than the glyph, then blurred and painted 2 rows lower. Blurring a separate
        // surface leaves what is already on the target sharp.
        Canvas tmp(s, s);
        path(tmp.cr());
        Set(tmp.cr(), Hex(0x000000, 0.35));
        lineStyle(tmp.cr(), width + 2);
        cairo_stroke(tmp.cr());
        Blur(tmp.surface(), 3);
        cairo_set_source_surface(cr, tmp.surface(), 0, 2);
        cairo_paint(cr);
        path(cr);
        Set(cr, Hex(0xFFFFFF));
        lineStyle(cr, width);
        cairo_stroke(cr);
    } else {
        SoftShadow(cr, s, s, 0, 2, 3, Hex(0x000000, 0.35), path);
        path(cr);
        Set(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

// The eight teeth are 45 degrees apart. The half-angle h is 22.5 * 0.55, about 12.4 degrees, so a
// tooth is about 37 degrees wide at its foot and 20 at its tip, and straight lines join the feet
// of neighbours.
void Gear(cairo_t* c) {
    const int teeth = 8;
    const double cx = 32, cy = 32, ro = 26, ri = 20;
    cairo_new_sub_path(c);
    for (int i = 0; i < teeth; ++i) {
        double a = i * 2 * kPi / teeth;
        double h = kPi / teeth * 0.55;
        cairo_line_to(c, cx + ri * std::cos(a - h * 1.5), cy + ri * std::sin(a - h * 1.5));
        cairo_line_to(c, cx + ro * std::cos(a - h * 0.8), cy + ro * std::sin(a - h * 0.8));
        cairo_line_to(c, cx + ro * std::cos(a + h * 0.8), cy + ro * std::sin(a + h * 0.8));
        cairo_line_to(c, cx + ri * std::cos(a + h * 1.5), cy + ri * std::sin(a + h * 1.5));
    }
    cairo_close_path(c);
    cairo_new_sub_path(c);
    // The hole runs against the direction of the teeth. Under cairo's default winding rule the two
    // cancel and the centre stays empty; a circle drawn the same way round would be filled.
    cairo_arc_negative(c, cx, cy, 9, 0, -2 * kPi);
    cairo_close_path(c);
}

void Sliders(cairo_t* c) {
    const double ys[] = {16, 32, 48}, knobs[] = {22, 42, 28};
    for (int i = 0; i < 3; ++i) {
        RoundedRect(c, 8, ys[i] - 3, 48, 6, 3);
        Circle(c, knobs[i], ys[i], 7.5);
    }
    // The knobs overlap their bars, and the even-odd rule would turn those overlaps into holes.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
}

void Person(cairo_t* c) {
    // The head ends at y 34 and the shoulders begin at 36, so a gap of 2 separates them.
    Circle(c, 32, 22, 12);
    cairo_new_sub_path(c);
    cairo_move_to(c, 10, 56);
    cairo_curve_to(c, 10, 40, 20, 36, 32, 36);
    cairo_curve_to(c, 44, 36, 54, 40, 54, 56);
    cairo_close_path(c);
}

void Question(cairo_t* c) {
    Circle(c, 32, 32, 27);
    cairo_new_sub_path(c);
    // With radii of 27 and 22 the ring is 5 thick. The question mark joins the same path, so it
    // gets its fill and shadow together with the ring.
    cairo_arc_negative(c, 32, 32, 22, 0, -2 * kPi);
    cairo_close_path(c);
    TextPath(c, Font::Black, 40, "?", 32, 46, Align::Centre);
}

// An open line that has to be stroked, so it is registered with stroke set to true and a width;
// the same goes for IconClose and Chevron.
void IconCheck(cairo_t* c) {
    cairo_move_to(c, 12, 34);
    cairo_line_to(c, 26, 48);
    cairo_line_to(c, 52, 16);
}

void IconClose(cairo_t* c) {
    cairo_move_to(c, 16, 16);
    cairo_line_to(c, 48, 48);
    cairo_move_to(c, 48, 16);
    cairo_line_to(c, 16, 48);
}

void IconCross(cairo_t* c) {
    // A brush-like ✗: tapered strokes drawn as filled shapes.
    cairo_move_to(c, 12, 14);
    cairo_curve_to(c, 26, 26, 40, 42, 52, 54);
    cairo_line_to(c, 46, 56);
    cairo_curve_to(c, 34, 44, 22, 30, 10, 20);
    cairo_close_path(c);
    cairo_move_to(c, 50, 10);
    cairo_curve_to(c, 40, 26, 28, 40, 18, 54);
    cairo_line_to(c, 12, 50);
    cairo_curve_to(c, 22, 38, 34, 24, 44, 8);
    cairo_close_path(c);
    // Both strokes run the same way round, so their crossing has a winding number of 2 and stays
    // filled. The even-odd rule would punch a hole in the middle.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
}

void Bulb(cairo_t* c) {
    // A light bulb: the glass round at the top narrowing to its neck, then two rings of the base.
    cairo_new_sub_path(c);
    // The arc goes clockwise over the top from about 140 to 400 degrees. It leaves some 101
    // degrees open at the bottom, where straight lines close the glass to a neck 14 wide.
    cairo_arc(c, 32, 25, 17, kPi * 0.78, kPi * 2.22);
    cairo_line_to(c, 39, 44);
    cairo_line_to(c, 25, 44);
    cairo_close_path(c);
    RoundedRect(c, 24, 47, 16, 5, 2.5);
    RoundedRect(c, 26, 54, 12, 5, 2.5);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
}

void Padlock(cairo_t* c) {
    // The shackle is a thick arc; the body a rounded block with a keyhole cut out.
    cairo_new_sub_path(c);
    // The outline goes over the top at radius 13, down the right leg, back under the arch at
    // radius 6.5 and down the left leg. Arch and legs are therefore all 6.5 thick.
    cairo_arc(c, 32, 27, 13, kPi, 2 * kPi);
    cairo_line_to(c, 45, 32);
    cairo_line_to(c, 38.5, 32);
    cairo_line_to(c, 38.5, 27);
    cairo_arc_negative(c, 32, 27, 6.5, 2 * kPi, kPi);
    cairo_line_to(c, 25.5, 32);
    cairo_line_to(c, 19, 32);
    cairo_close_path(c);
    RoundedRect(c, 12, 30, 40, 28, 6);
    cairo_new_sub_path(c);
    cairo_arc_negative(c, 32, 41, 4.5, 0, -2 * kPi);
    cairo_close_path(c);
    cairo_move_to(c, 30, 44);
    cairo_line_to(c, 29, 52);
    cairo_line_to(c, 35, 52);
    cairo_line_to(c, 34, 44);
    cairo_close_path(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
}

void Chevron(cairo_t* c) {
    cairo_move_to(c, 24, 12);
    cairo_line_to(c, 42, 32);
    cairo_line_to(c, 24, 52);
}

// ---------- decorations ----------

void PageDot(cairo_t* cr, int s, bool now) {
    // The two states also differ in size: the current page's dot is made at 22, giving a radius of
    // 9.5, and the others at 16, giving 6.5.
    Circle(cr, s / 2.0, s / 2.0, s / 2.0 - 1.5);
    if (now) SetLinear(cr, 0, 0, 0, s, {{0, Hex(0xFFE17A)}, {1, Hex(0xD18E1E)}});
    else Set(cr, Hex(0x6B5335, 0.45));
    cairo_fill_preserve(cr);
    Stroke(cr, now ? Hex(0x8A5A12) : Hex(0x6B5335, 0.6), 1.5);
}

// A glossy ring that frames an avatar: green for the chosen one, orange for a free one.
void AvatarFrame(cairo_t* cr, int s, Colour c) {
    const double m = s / 2.0;
    SoftShadow(cr, s, s, 0, 2, 3, Hex(0x000000, 0.35), [m](cairo_t* cc) {
        cairo_new_sub_path(cc);
        cairo_arc(cc, m, m, m - 4, 0, 2 * kPi);
        cairo_new_sub_path(cc);
        // The inner circle runs backwards so that the winding rule leaves the middle open and the
        // avatar shows through. The shadow needs the same hole as the ring painted after it.
        cairo_arc_negative(cc, m, m, m - 13, 0, -2 * kPi);
    });
    cairo_new_sub_path(cr);
    cairo_arc(cr, m, m, m - 4, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, m, m, m - 13, 0, -2 * kPi);
    SetLinear(cr, 0, 0, 0, s, {{0, Lighten(c, 0.35)}, {0.5, c}, {1, Darken(c, 0.3)}});
    cairo_fill(cr);
    Circle(cr, m, m, m - 4);
    Stroke(cr, Darken(c, 0.45), 2);
    Circle(cr, m, m, m - 13);
    Stroke(cr, Darken(c, 0.45), 1.5);
    // Starting a new path keeps a line from being drawn from an earlier point to the start of the
    // arc. The highlight lies at the upper left, from 198 to 288 degrees, at m - 8.5, midway
    // between the ring's edges at m - 4 and m - 13.
    cairo_new_path(cr);
    cairo_arc(cr, m, m, m - 8.5, kPi * 1.1, kPi * 1.6);
    Stroke(cr, Hex(0xFFFFFF, 0.55), 3);
}

// A rounded outline INSET from the edges of an S-square, blurred: a glow or a soft shadow.
void BlurredOutline(cairo_t* cr, int s, double inset, double radius, Colour color, double width, int blur) {
    // The outline gets its own canvas because the blur works on a whole surface. The inset has to
    // hold half the line width plus the spread of the blur: with an inset of 8 and a width of 8, 4
    // pixels remain outside the line.
    Canvas layer(s, s);
    RoundedRect(layer.cr(), inset, inset, s - 2 * inset, s - 2 * inset, radius);
    Stroke(layer.cr(), color, width);
    Blur(layer.surface(), blur);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
}

// The frame around the chosen deck or table: a green outline with a soft outer glow.
void SelectFrame(cairo_t* cr, int s) {
    BlurredOutline(cr, s, 8, 20, Hex(0x7CF29A, 0.9), 8, 5);
    RoundedRect(cr, 8, 8, s - 16, s - 16, 20);
    Stroke(cr, Hex(0x2E9E4C), 6);
    RoundedRect(cr, 8, 8, s - 16, s - 16, 20);
    // The pale line follows the same path as the 6-wide green one and must come after it; 2.25
    // pixels of green stay visible on either side.
    Stroke(cr, Hex(0xC8F7D2), 1.5);
}

// The keyboard's focus: a white ring between two dark ones, so that it reads by lightness alone
// on the felt, on the parchment panels and on a card's face, whatever colours an eye sees.
void FocusRing(cairo_t* cr, int s) {
    BlurredOutline(cr, s, 9, 22, Hex(0x000000, 0.55), 14, 3);
    RoundedRect(cr, 9, 9, s - 18, s - 18, 22);
    // The dark line is 11 wide and the white one laid over it 5, which leaves 3 dark pixels on
    // both sides. Swapping the two strokes would hide the white completely.
    Stroke(cr, Hex(0x14181E), 11);
    RoundedRect(cr, 9, 9, s - 18, s - 18, 22);
    Stroke(cr, Hex(0xFFFFFF), 5);
}

void CheckBadge(cairo_t* cr, int s) {
    const double m = s / 2.0;
    SoftShadow(cr, s, s, 0, 2, 3, Hex(0x000000, 0.4), [m](cairo_t* cc) { Circle(cc, m, m, m - 4); });
    Circle(cr, m, m, m - 4);
    SetLinear(cr, 0, 0, 0, s, {{0, Hex(0x5CCB75)}, {1, Hex(0x2A8A42)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFFFFF), 3);
    cairo_move_to(cr, m - s * 0.2, m + s * 0.02);
    cairo_line_to(cr, m - s * 0.05, m + s * 0.17);
    cairo_line_to(cr, m + s * 0.22, m - s * 0.15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, Hex(0xFFFFFF), s * 0.1);
}

// The badge on a locked choice that a short video unlocks: a play button on an orange coin.
void AdBadge(cairo_t* cr, int s) {
    const double m = s / 2.0;
    SoftShadow(cr, s, s, 0, 2, 3, Hex(0x000000, 0.45), [m](cairo_t* cc) { Circle(cc, m, m, m - 4); });
    Circle(cr, m, m, m - 4);
    SetLinear(cr, 0, 0, 0, s, {{0, Hex(0xFFB347)}, {1, Hex(0xD9650F)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xFFFFFF), 3);
    // The triangle reaches 0.12 of the size to the left and 0.2 to the right, which puts its
    // centre of gravity almost on the coin's centre. Centring its width instead would make it look
    // shifted to the left.
    cairo_move_to(cr, m - s * 0.12, m - s * 0.18);
    cairo_line_to(cr, m + s * 0.2, m);
    cairo_line_to(cr, m - s * 0.12, m + s * 0.18);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    // The thin stroke in the fill's own colour, with round joins, softens the triangle's corners.
    Stroke(cr, Hex(0xFFFFFF), 2);
}

void Crown(cairo_t* cr, int w, int h) {
    // The body is built twice, for the shadow and for the gold, so both have the same shape. The
    // band overlaps the foot of the points by 6 rows, which ties them together.
    auto body = [w, h](cairo_t* c) {
        cairo_move_to(c, 12, h - 22);
        cairo_line_to(c, 6, 30);
        cairo_line_to(c, 34, 52);
        cairo_line_to(c, w / 2.0, 12);
        cairo_line_to(c, w - 34, 52);
        cairo_line_to(c, w - 6, 30);
        cairo_line_to(c, w - 12, h - 22);
        cairo_close_path(c);
        RoundedRect(c, 10, h - 28, w - 20, 20, 6);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    };
    SoftShadow(cr, w, h, 0, 3, 4, Hex(0x000000, 0.35), body);
    body(cr);
    SetLinear(cr, 0, 10, 0, h - 8, {{0, kGoldLight}, {0.6, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldLine, 2.5);
    // The balls sit 2 above the three tips and are painted after the body, so they cover the
    // points' sharp ends.
    for (auto [x, y] : {std::pair{6.0, 28.0}, {w / 2.0, 10.0}, {w - 6.0, 28.0}}) {
        Circle(cr, x, y, 6);
        Set(cr, Hex(0xFFF6D8));
        cairo_fill_preserve(cr);
        Stroke(cr, kGoldLine, 1.5);
    }
    const Colour gems[] = {kRed, kBlue, kGreen, kBlue, kRed};
    for (int i = 0; i < 5; ++i) {
        // The five gems are spread evenly between 22 and w - 22: at a width of 120 they stand at
        // 22, 41, 60, 79 and 98. Their height, h - 18, is the middle of the band.
        double x = 22 + i * (w - 44) / 4.0;
        Ellipse(cr, x, h - 18, 6, 5);
        Set(cr, gems[i]);
        cairo_fill_preserve(cr);
        Stroke(cr, kGoldLine, 1);
    }
    cairo_move_to(cr, 20, h - 40);
    cairo_line_to(cr, w / 2.0, 30);
    Stroke(cr, Hex(0xFFFFFF, 0.35), 3);
}

void Star(cairo_t* cr, int s, bool on) {
    auto path = [s](cairo_t* c) { StarPath(c, s / 2.0, s / 2.0 + 2, s * 0.46, s * 0.22, 5); };
    // Lit and unlit stars share one path, so one can replace the other without a jump. The unlit
    // star is half transparent and gets neither shadow nor inner highlight.
    if (on) SoftShadow(cr, s, s, 0, 2, 3, Hex(0x000000, 0.35), path);
    path(cr);
    if (on) SetLinear(cr, 0, 0, 0, s, {{0, Hex(0xFFF3A0)}, {0.5, Hex(0xF7C531)}, {1, Hex(0xD88A12)}});
    else Set(cr, Hex(0x3A3F4A, 0.75));
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, on ? Hex(0x8A4E08) : Hex(0x1E2128, 0.8), 2.5);
    if (on) {
        StarPath(cr, s / 2.0, s / 2.0 + 2, s * 0.26, s * 0.12, 5);
        Set(cr, Hex(0xFFFFFF, 0.3));
        cairo_fill(cr);
    }
}

void BadgeCircle(cairo_t* cr, int s) {
    Circle(cr, s / 2.0, s / 2.0, s / 2.0 - 2);
    Set(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x2A2E36), 3);
}

void Glow(cairo_t* cr, int s) {
    Circle(cr, s / 2.0, s / 2.0, s / 2.0);
    // The light fades to nothing exactly at the circle's edge, so no rim shows. At 128 it has
    // dropped to 0.55 about 22 pixels from the centre.
    SetRadial(cr, s / 2.0, s / 2.0, 0, s / 2.0,
              {{0, Hex(0xFFFFFF, 1)}, {0.35, Hex(0xFFFFFF, 0.55)}, {0.7, Hex(0xFFFFFF, 0.15)}, {1, Hex(0xFFFFFF, 0)}});
    cairo_fill(cr);
}

// A card's outline lit from behind: the shape grown by `grow` and blurred by `blur`, then a
// rim at `rimInset` outside the edge so that the light reads at small sizes.
void LitOutline(cairo_t* cr, int w, int h, double grow, Colour light, int blur, double rimInset, Colour rim,
                double rimWidth) {
    Canvas tmp(w, h);
    cairo_translate(tmp.cr(), (w - CardPainter::kWidth) / 2.0, (h - CardPainter::kHeight) / 2.0);
    // A negative inset enlarges the card's shape. The canvas must leave room around the card for
    // this growth and the blur.
    CardPainter::Shape(tmp.cr(), -grow);
    Set(tmp.cr(), light);
    cairo_fill(tmp.cr());
    Blur(tmp.surface(), blur);
    // The light is painted before cr is moved, because a source surface is placed in the current
    // coordinates and would otherwise be shifted. The move is not undone, so anything drawn on cr
    // afterwards would start from the card's corner.
    cairo_set_source_surface(cr, tmp.surface(), 0, 0);
    cairo_paint(cr);
    cairo_translate(cr, (w - CardPainter::kWidth) / 2.0, (h - CardPainter::kHeight) / 2.0);
    CardPainter::Shape(cr, -rimInset);
    Stroke(cr, rim, rimWidth);
}

void CardGlow(cairo_t* cr, int w, int h) { LitOutline(cr, w, h, 6, Hex(0xFFD24A), 12, 3, Hex(0xFFE89A, 0.9), 4); }

// The hint's light around a card: a wide soft halo, brightest at the card's edge.
void CardHalo(cairo_t* cr, int w, int h) { LitOutline(cr, w, h, 24, Hex(0xFFD43B), 24, 4, Hex(0xFFF6C4), 9); }

void CardShadow(cairo_t* cr, int w, int h) {
    SoftShadow(cr, w, h, 0, 0, 9, Hex(0x000000, 0.5), [w, h](cairo_t* c) {
        // The centring is done on the context handed to the lambda, since the shape is drawn there
        // and not on cr.
        cairo_translate(c, (w - CardPainter::kWidth) / 2.0, (h - CardPainter::kHeight) / 2.0);
        CardPainter::Shape(c);
    });
}

void DeckStack(cairo_t* cr, int w, int h) {
    // Card edges peeking out below the top card, the lower ones a little darker.
    const int layers = 9;
    // The spare height is divided among the nine layers, so the lowest card ends at the bottom of
    // the canvas. A canvas no taller than a card would show no edges.
    const double step = (h - CardPainter::kHeight) / static_cast<double>(layers);
    // The lowest card comes first, so that each higher one covers all but a strip of the one below
    // it. The top card follows after the loop, without an offset.
    for (int i = layers; i >= 1; --i) {
        cairo_save(cr);
        cairo_translate(cr, 0, i * step);
        CardPainter::Shape(cr, 0.5, w);
        Set(cr, Mix(Hex(0xF6EEDC), Hex(0xC9BBA0), i / static_cast<double>(layers)));
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x8C7C66), 1.2);
        cairo_restore(cr);
    }
    CardPainter::Shape(cr, 0.5, w);
    Set(cr, Hex(0xF6EEDC));
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x8C7C66), 1.2);
}

void BackLight(cairo_t* cr, int s) {
    const double c = s / 2.0;
    const int rays = 18;
    for (int i = 0; i < rays; ++i) {
        // Rays start 20 degrees apart and are 9 degrees wide, twice the half-angle of 10 * 0.45,
        // which leaves gaps of 11. They form one path, so a single radial gradient fades them all.
        double a = i * 2 * kPi / rays, half = kPi / rays * 0.45;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - half, a + half);
        cairo_close_path(cr);
    }
    SetRadial(cr, c, c, 0, c, {{0, Hex(0xFFF6D0, 0.95)}, {0.5, Hex(0xFFF0B0, 0.45)}, {1, Hex(0xFFF0B0, 0)}});
    cairo_fill(cr);
    Circle(cr, c, c, c * 0.45);
    SetRadial(cr, c, c, 0, c * 0.45, {{0, Hex(0xFFFFFF, 0.8)}, {1, Hex(0xFFFFFF, 0)}});
    cairo_fill(cr);
}

void BurstStars(cairo_t* cr, int s) {
    const double c = s / 2.0;
    // A fixed, hand-tuned scatter: golden-angle spacing with alternating radii and sizes.
    for (int i = 0; i < 28; ++i) {
        double a = i * 2.39996;
        // The radius steps through five values between 0.62 and 0.88 of the half size, which keeps
        // the middle free. At 512 the farthest star is about 225.3 from the centre and the largest
        // halo is 19 * 1.6 = 30.4, so the halos just stay within 256.
        double r = c * (0.62 + 0.26 * ((i * 7) % 5) / 4.0);
        // The sizes repeat as 7, 11, 15 and 19.
        double size = 7 + ((i * 5) % 4) * 4;
        double x = c + r * std::cos(a), y = c + r * std::sin(a);
        Circle(cr, x, y, size * 1.6);
        SetRadial(cr, x, y, 0, size * 1.6, {{0, Hex(0xFFF3B0, 0.5)}, {1, Hex(0xFFF3B0, 0)}});
        cairo_fill(cr);
        StarPath(cr, x, y, size, size * 0.42, 5, a);
        Set(cr, i % 3 == 0 ? Hex(0xFFFFFF) : Hex(0xFFD85A));
        cairo_fill(cr);
    }
}

void ParticleDot(cairo_t* cr, int s) {
    Circle(cr, s / 2.0, s / 2.0, s / 2.0);
    SetRadial(cr, s / 2.0, s / 2.0, 0, s / 2.0, {{0, Hex(0xFFFFFF, 1)}, {0.4, Hex(0xFFFFFF, 0.7)}, {1, Hex(0xFFFFFF, 0)}});
    cairo_fill(cr);
}

void ParticleStar(cairo_t* cr, int s) {
    const double c = s / 2.0;
    Circle(cr, c, c, c * 0.6);
    SetRadial(cr, c, c, 0, c * 0.6, {{0, Hex(0xFFFFFF, 0.6)}, {1, Hex(0xFFFFFF, 0)}});
    cairo_fill(cr);
    // Four-point sparkle with concave sides.
    cairo_move_to(cr, c, 1);
    // Both control points of a side coincide 2 pixels from the centre, which pulls the curve
    // inwards and leaves thin tips 1 pixel from the canvas edge.
    cairo_curve_to(cr, c + 2, c - 2, c + 2, c - 2, s - 1, c);
    cairo_curve_to(cr, c + 2, c + 2, c + 2, c + 2, c, s - 1);
    cairo_curve_to(cr, c - 2, c + 2, c - 2, c + 2, 1, c);
    cairo_curve_to(cr, c - 2, c - 2, c - 2, c - 2, c, 1);
    cairo_close_path(cr);
    Set(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

// Drawn on a 512 grid and scaled, so that the desktop's icon sizes show the same picture.
void DrawAppIcon(cairo_t* cr, int size) {
    constexpr double s = 512;
    // Because s is a double, this division keeps its fraction; an icon of 48 gives 0.09375.
    const double k = size / s;
    cairo_save(cr);
    cairo_scale(cr, k, k);
    RoundedRect(cr, 0, 0, s, s, s * 0.2);
    SetRadial2(cr, s * 0.4, s * 0.3, 10, s * 0.5, s * 0.5, s * 0.75, {{0, Hex(0x3FA56A)}, {1, Hex(0x0F4A2A)}});
    cairo_fill(cr);
    RoundedRect(cr, 14, 14, s - 28, s - 28, s * 0.2 - 12);
    Stroke(cr, Hex(0xF2C04A, 0.7), 4);
    struct Fanned {
        double angle;
        int kind;  // 0 Italian back, 1 ace of cups, 2 settebello
    };
    // Angles are in radians and positive ones turn clockwise, about -24, -8 and 11 degrees. The
    // order is also the stacking order, with the last card on top.
    const Fanned fan[] = {{-0.42, 0}, {-0.14, 1}, {0.2, 2}};
    // The blur shrinks with the icon but stays at 1 or more: 512 gives 10, while 16 would round
    // 0.31 down to 0.
    const int blur = std::max(1, static_cast<int>(std::lround(10 * k)));
    for (const auto& f : fan) {
        cairo_save(cr);
        const double cardScale = 0.86;
        // The transforms act on the card in reverse order: it is scaled, moved so that the middle
        // of its bottom edge is at the origin, turned, and placed at (256, 440). All cards thus
        // fan out from one point, and the save keeps their angles from adding up.
        cairo_translate(cr, s * 0.5, s * 0.86);
        cairo_rotate(cr, f.angle);
        cairo_translate(cr, -CardPainter::kWidth * cardScale / 2, -CardPainter::kHeight * cardScale);
        cairo_scale(cr, cardScale, cardScale);
        // The shadow is blurred in device pixels.
        SoftShadow(cr, size, size, 4 * k, 8 * k, blur, Hex(0x000000, 0.45), [](cairo_t* c) { CardPainter::Shape(c); });
        if (f.kind == 0) CardPainter::ItalianBack(cr);
        else if (f.kind == 1) CardPainter::Face(cr, Suit::Cups, 1);
        else CardPainter::Face(cr, Suit::Coins, 7);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The size given here describes the picture, while the painter inside F gets its own copy of the
// numbers, so the two must be changed together. Leaving B out means the picture has no border.
void Add(Pictures& out, const std::string& path, int w, int h, std::function<void(cairo_t*)> f,
         std::optional<Border> b = {}) {
    out.push_back({path, w, h, std::move(f), b});
}

}  // namespace

// The using-declaration brings in the helper above; without it, a plain Add would find this
// member, which takes one argument, and hide the helper. No drawing happens here.
void UiPainter::Add(Pictures& out) {
    using artgen::Add;
    // The curves of both outlines end 30 pixels from the edge, at 2 + 28 and 10 + 20, so a border
    // of 40 holds the whole corner.
    Add(out, "UI/panel", 160, 160, [](cairo_t* c) { Panel(c, 160, 160); }, Border{40, 40, 40, 40});
    Add(out, "UI/panel_dark", 160, 160, [](cairo_t* c) { PanelDark(c, 160, 160); }, Border{40, 40, 40, 40});
    Add(out, "UI/panel_solid", 160, 160, [](cairo_t* c) { PanelDark(c, 160, 160, 1); }, Border{40, 40, 40, 40});
    Add(out, "UI/banner", 400, 96, [](cairo_t* c) { Banner(c, 400, 96); }, Border{72, 34, 72, 34});
    // The sides of the border differ because of the tail, which occupies one corner and extends to
    // x 60, inside the 70.
    Add(out, "UI/speech", 200, 140, [](cairo_t* c) { Speech(c, 200, 140); }, Border{70, 64, 40, 36});
    Add(out, "UI/bubble", 160, 120, [](cairo_t* c) { Bubble(c, 160, 120); }, Border{36, 36, 36, 36});
    Add(out, "UI/bubble_tail", 40, 32, [](cairo_t* c) { BubbleTail(c, 40, 32); });
    Add(out, "UI/ring", 128, 128, [](cairo_t* c) { Ring(c, 128); });
    Add(out, "UI/row", 64, 48, [](cairo_t* c) { Row(c, 64, 48); }, Border{20, 20, 20, 20});
    const std::pair<const char*, Colour> buttons[] = {{"UI/btn_green", Hex(0x3FAE5A)},
                                                      {"UI/btn_orange", Hex(0xF08A24)},
                                                      {"UI/btn_blue", Hex(0x2F78C4)},
                                                      {"UI/btn_red", Hex(0xD2413F)}};
    for (auto [path, colour] : buttons) {
        // The closure captures its own copy of the colour, because it can run after the loop and
        // the local array are gone.
        Colour c = colour;
        Add(out, path, 200, 72, [c](cairo_t* cr) { Button(cr, 200, 72, c); }, Border{34, 34, 34, 30});
    }
    Add(out, "UI/btn_round", 96, 96, [](cairo_t* c) { RoundButton(c, 96); });
    Add(out, "UI/switch_track", 200, 56, [](cairo_t* c) { SwitchTrack(c, 200, 56); }, Border{28, 26, 28, 26});
    Add(out, "UI/switch_on", 120, 52, [](cairo_t* c) { SwitchOn(c, 120, 52); }, Border{24, 24, 24, 22});
    Add(out, "UI/bar_frame", 300, 28, [](cairo_t* c) { BarFrame(c, 300, 28); }, Border{14, 12, 14, 12});
    Add(out, "UI/bar_fill", 300, 28, [](cairo_t* c) { BarFill(c, 300, 28); }, Border{14, 12, 14, 12});
    // The icon paths use fixed coordinates on a 64 grid and ignore the size, so these pictures
    // have to stay at 64 unless a scale is added.
    Add(out, "UI/icon_settings", 64, 64, [](cairo_t* c) { Glyph(c, 64, Gear, false); });
    Add(out, "UI/icon_options", 64, 64, [](cairo_t* c) { Glyph(c, 64, Sliders, false); });
    Add(out, "UI/icon_profile", 64, 64, [](cairo_t* c) { Glyph(c, 64, Person, false); });
    Add(out, "UI/icon_question", 64, 64, [](cairo_t* c) { Glyph(c, 64, Question, false); });
    Add(out, "UI/icon_close", 64, 64, [](cairo_t* c) { Glyph(c, 64, IconClose, true, 9); });
    Add(out, "UI/icon_check", 64, 64, [](cairo_t* c) { Glyph(c, 64, IconCheck, true, 9); });
    Add(out, "UI/icon_cross", 64, 64, [](cairo_t* c) { Glyph(c, 64, IconCross, false); });
    Add(out, "UI/icon_lock", 64, 64, [](cairo_t* c) { Glyph(c, 64, Padlock, false); });
    Add(out, "UI/icon_hint", 64, 64, [](cairo_t* c) { Glyph(c, 64, Bulb, false); });
    Add(out, "UI/icon_arrow", 64, 64, [](cairo_t* c) { Glyph(c, 64, Chevron, true, 9); });
    Add(out, "UI/page_dot", 16, 16, [](cairo_t* c) { PageDot(c, 16, false); });
    Add(out, "UI/page_dot_on", 22, 22, [](cairo_t* c) { PageDot(c, 22, true); });
    Add(out, "UI/frame_green", 128, 128, [](cairo_t* c) { AvatarFrame(c, 128, Hex(0x3FAE5A)); });
    Add(out, "UI/frame_orange", 128, 128, [](cairo_t* c) { AvatarFrame(c, 128, Hex(0xF08A24)); });
    Add(out, "UI/ad_badge", 64, 64, [](cairo_t* c) { AdBadge(c, 64); });
    Add(out, "UI/select_frame", 96, 96, [](cairo_t* c) { SelectFrame(c, 96); }, Border{34, 34, 34, 34});
    Add(out, "UI/focus_ring", 96, 96, [](cairo_t* c) { FocusRing(c, 96); }, Border{36, 36, 36, 36});
    Add(out, "UI/check_badge", 56, 56, [](cairo_t* c) { CheckBadge(c, 56); });
    Add(out, "UI/crown", 120, 100, [](cairo_t* c) { Crown(c, 120, 100); });
    Add(out, "UI/star_on", 72, 72, [](cairo_t* c) { Star(c, 72, true); });
    Add(out, "UI/star_off", 72, 72, [](cairo_t* c) { Star(c, 72, false); });
    Add(out, "UI/badge_circle", 48, 48, [](cairo_t* c) { BadgeCircle(c, 48); });
    Add(out, "UI/white", 16, 16, [](cairo_t* c) {
        Set(c, Hex(0xFFFFFF));
        cairo_paint(c);
    });
    Add(out, "UI/rounded", 64, 64, [](cairo_t* c) {
        RoundedRect(c, 0, 0, 64, 64, 16);
        Set(c, Hex(0xFFFFFF));
        cairo_fill(c);
    }, Border{20, 20, 20, 20});
    Add(out, "UI/glow", 128, 128, [](cairo_t* c) { Glow(c, 128); });
    Add(out, "UI/card_glow", 296, 475, [](cairo_t* c) { CardGlow(c, 296, 475); });
    Add(out, "UI/card_shadow", 280, 460, [](cairo_t* c) { CardShadow(c, 280, 460); });
    // The canvas is 56 larger than the glow's in both directions, as the halo grows the card by 24
    // instead of 6 and doubles the blur.
    Add(out, "UI/card_halo", 352, 531, [](cairo_t* c) { CardHalo(c, 352, 531); });
    Add(out, "UI/deck_stack", 256, 462, [](cairo_t* c) { DeckStack(c, 256, 462); });
    Add(out, "UI/back_light", 512, 512, [](cairo_t* c) { BackLight(c, 512); });
    Add(out, "UI/burst_stars", 512, 512, [](cairo_t* c) { BurstStars(c, 512); });
    Add(out, "UI/particle_dot", 32, 32, [](cairo_t* c) { ParticleDot(c, 32); });
    Add(out, "UI/particle_star", 32, 32, [](cairo_t* c) { ParticleStar(c, 32); });
    Add(out, "UI/confetti", 12, 20, [](cairo_t* c) {
        RoundedRect(c, 0, 0, 12, 20, 3);
        Set(c, Hex(0xFFFFFF));
        cairo_fill(c);
    });
    Add(out, "UI/app_icon", 512, 512, [](cairo_t* c) { DrawAppIcon(c, 512); });
}

// The context's transform is restored afterwards. SIZE must be above zero, since a scale of 0 puts
// a cairo context into an error state.
void UiPainter::AppIcon(cairo_t* cr, int size) { DrawAppIcon(cr, size); }

}  // namespace artgen
