/*
 * Draws progress art: shields and small discs for six tiers, two gems, and medals for four tracks
 * at four levels. A tier or level number selects a metal and also switches on extra ornaments, so
 * higher ranks add layers instead of having their own drawings. Shapes are painted from back to
 * front, with helpers that either build a path, set a paint or do both and finish the shape. Add
 * queues closures that hold the numbers by value.
 */
#include "BadgePainter.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "Fonts.hpp"
#include "Ornaments.hpp"
#include "Palette.hpp"
#include "SuitSymbols.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;

// Valid tiers are 0 to 5 and the index is not checked, so a new tier needs its metal added here
// before the loop in Add is widened.
const Metal& TierMetal(int tier) {
    static const Metal* metals[] = {&kBronze, &kSilverMetal, &kGoldMetal, &kPlatinum, &kDiamond, &kMaster};
    return *metals[tier];
}

// Sets the paint and draws nothing; the caller builds and fills the path. y0 and y1 should span
// the shape, or it shows just a part of the light-to-dark ramp.
void MetalFill(cairo_t* cr, const Metal& m, double y0, double y1) {
    SetLinear(cr, 0, y0, 0, y1, {{0, m.light}, {0.45, m.mid}, {1, m.dark}});
}

// Paints one wing rooted at cx, cy. Side is -1 for left and 1 for right, and it multiplies the
// horizontal offsets so both wings share the same numbers.
void Wing(cairo_t* cr, const Metal& m, double cx, double cy, int side, double size) {
    // Layered feathers sweeping outwards and up.
    for (int i = 3; i >= 0; --i) {
        // The loop counts down so the longest feather lies at the back: length falls from 1.0
        // times size at i = 3 to 0.55 at i = 0, and the shorter ones overlap it.
        double len = size * (0.55 + 0.15 * i), drop = i * size * 0.16;
        cairo_move_to(cr, cx, cy + drop * 0.3);
        cairo_curve_to(cr, cx + side * len * 0.4, cy - len * 0.5 + drop, cx + side * len * 0.9, cy - len * 0.4 + drop,
                       cx + side * len, cy - len * 0.55 + drop);
        cairo_curve_to(cr, cx + side * len * 0.8, cy - len * 0.1 + drop, cx + side * len * 0.4, cy + len * 0.2 + drop,
                       cx, cy + size * 0.3 + drop * 0.5);
        cairo_close_path(cr);
        // The shade follows the layer: the rear feather gets the mid tone and the front one the
        // light tone.
        Set(cr, Mix(m.light, m.mid, i / 3.0));
        cairo_fill_preserve(cr);
        Stroke(cr, m.dark, 1.5);
    }
}

void Gem(cairo_t* cr, double cx, double cy, double r, Colour c) {
    // A brilliant seen from above: a hexagon with a table facet and a highlight.
    std::pair<double, double> outer[6], inner[6];
    for (int i = 0; i < 6; ++i) {
        // Corners start at 30 degrees in steps of 60. With y pointing down, index 1 is the bottom
        // corner and index 4 the top one, and the inner ring uses the same angles at 0.55 of the
        // radius.
        double a = kPi / 6 + i * kPi / 3;
        outer[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
        inner[i] = {cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a)};
    }
    RoundedPolygon(cr, outer, 6, r * 0.12);
    SetLinear(cr, cx, cy - r, cx, cy + r, {{0, Lighten(c, 0.35)}, {1, Darken(c, 0.35)}});
    cairo_fill_preserve(cr);
    // The lower limit keeps outlines visible on small gems: r = 10 gives 1.0 and r = 12 gives 1.2,
    // while the facet lines below stay at 0.6 for both.
    Stroke(cr, Darken(c, 0.55), std::max(1.0, r * 0.1));
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, outer[i].first, outer[i].second);
        cairo_line_to(cr, inner[i].first, inner[i].second);
    }
    Stroke(cr, WithAlpha(Darken(c, 0.4), 0.6), std::max(0.6, r * 0.05));
    RoundedPolygon(cr, inner, 6, 0);
    Set(cr, Lighten(c, 0.2));
    cairo_fill(cr);
    // Corners 3 and 4, at 210 and 270 degrees, form the upper left wedge with the centre, where
    // the white highlight goes.
    cairo_move_to(cr, inner[3].first, inner[3].second);
    cairo_line_to(cr, inner[4].first, inner[4].second);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    Set(cr, Hex(0xFFFFFF, 0.55));
    cairo_fill(cr);
}

// Builds the path without painting, so one outline can serve shadow, fill and border. The point
// reaches top + h, while the peak in the middle rises 0.04 h above top.
void Shield(cairo_t* cr, double cx, double top, double w, double h) {
    cairo_move_to(cr, cx - w / 2, top + h * 0.08);
    cairo_curve_to(cr, cx - w * 0.2, top + h * 0.02, cx - w * 0.1, top, cx, top - h * 0.04);
    cairo_curve_to(cr, cx + w * 0.1, top, cx + w * 0.2, top + h * 0.02, cx + w / 2, top + h * 0.08);
    cairo_curve_to(cr, cx + w / 2, top + h * 0.55, cx + w * 0.3, top + h * 0.82, cx, top + h);
    cairo_curve_to(cr, cx - w * 0.3, top + h * 0.82, cx - w / 2, top + h * 0.55, cx - w / 2, top + h * 0.08);
    cairo_close_path(cr);
}

// Ornaments add up with the tier: laurels from 2, wings from 3, a gem from 4 and a crown at 5.
// Coordinates assume a 160 by 160 picture.
void Rank(cairo_t* cr, int tier) {
    const Metal& m = TierMetal(tier);
    const double cx = 80;
    if (tier >= 3) {
        // Wings and laurels are painted before the shield, which then covers the wing roots near
        // the centre.
        Wing(cr, m, cx - 30, 78, -1, 46 + tier * 2);
        Wing(cr, m, cx + 30, 78, 1, 46 + tier * 2);
    }
    if (tier >= 2) {
        Ornaments::LaurelArc(cr, cx, 80, 56, kPi * 0.55, kPi * 1.2, 12, m.mid, m.dark);
        // This is the mirror of the first arc, since an angle a reflects to pi - a: 0.55 pi
        // becomes 0.45 pi and 1.2 pi becomes -0.2 pi.
        Ornaments::LaurelArc(cr, cx, 80, 56, kPi * 0.45, -kPi * 0.2, 12, m.mid, m.dark);
    }
    const double w = 86 + tier * 2, h = 100, top = 30;
    // The lambda takes its context as an argument so that SoftShadow can be given the same outline
    // that is then filled here.
    auto outline = [&](cairo_t* c) { Shield(c, cx, top, w, h); };
    SoftShadow(cr, 160, 160, 0, 3, 5, Hex(0x000000, 0.4), outline);
    outline(cr);
    MetalFill(cr, m, top, top + h);
    cairo_fill_preserve(cr);
    Stroke(cr, m.dark, 3);
    // The inner field leaves a metal border of 9 pixels at the sides and 11 at the lower tip, as
    // it starts 9 lower and is 20 shorter.
    Shield(cr, cx, top + 9, w - 18, h - 20);
    SetLinear(cr, 0, top, 0, top + h, {{0, Darken(m.mid, 0.25)}, {1, Darken(m.dark, 0.35)}});
    cairo_fill_preserve(cr);
    Stroke(cr, m.light, 1.6);
    // Emblem: a star that grows more points with the tier, and chevrons under it.
    const int points = 4 + (tier + 1) / 2;
    // Integer division adds a point at odd tiers, giving 4, 5, 5, 6, 6 and 7 points for tiers 0 to
    // 5.
    StarPath(cr, cx, top + 40, 20 + tier, 8 + tier * 0.6, points);
    MetalFill(cr, m, top + 18, top + 62);
    cairo_fill_preserve(cr);
    Stroke(cr, m.dark, 1.5);
    // Tier 0 has one chevron, tier 1 two, and from tier 2 on there are three. They share one path
    // and are stroked together after the loop.
    for (int i = 0; i <= std::min(tier, 2); ++i) {
        double y = top + 66 + i * 9;
        cairo_move_to(cr, cx - 16, y);
        cairo_line_to(cr, cx, y + 6);
        cairo_line_to(cr, cx + 16, y);
    }
    Stroke(cr, m.light, 3.2);
    if (tier >= 4) Gem(cr, cx, top - 2, 10, tier == 5 ? Hex(0xE0307A) : Hex(0x3FA0F0));
    if (tier == 5) {
        // A crown over the master badge.
        cairo_move_to(cr, cx - 22, 22);
        cairo_line_to(cr, cx - 26, 4);
        cairo_line_to(cr, cx - 12, 12);
        cairo_line_to(cr, cx, 0);
        cairo_line_to(cr, cx + 12, 12);
        cairo_line_to(cr, cx + 26, 4);
        cairo_line_to(cr, cx + 22, 22);
        cairo_close_path(cr);
        SetLinear(cr, 0, 0, 0, 22, {{0, kGoldLight}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, kGoldLine, 1.5);
        // The gem spans y 18 to 38 and the crown reaches down to 22, so the gem is painted again
        // to sit on top of the crown.
        Gem(cr, cx, top - 2, 10, Hex(0xE0307A));
    }
}

void Spot(cairo_t* cr, int tier, int s) {
    const Metal& m = TierMetal(tier);
    Circle(cr, s / 2.0, s / 2.0, s / 2.0 - 1.5);
    MetalFill(cr, m, 0, s);
    cairo_fill_preserve(cr);
    Stroke(cr, m.dark, 1.5);
    Circle(cr, s / 2.0, s / 2.0, s / 2.0 - 6);
    Set(cr, Darken(m.dark, 0.3));
    cairo_fill_preserve(cr);
    Stroke(cr, WithAlpha(m.light, 0.8), 1);
}

// ---------- targets ----------

void Emblem(cairo_t* cr, int track, double cx, double cy) {
    // Paints the symbol of a medal around cx, cy. Tracks 1 to 3 have their own case and track 4
    // uses the default.
    switch (track) {
        case 1: {
            // Rounds: a small fan of cards circled by an arrow.
            for (int i = -1; i <= 1; ++i) {
                cairo_save(cr);
                // The cards turn about a point 12 below the centre. They are drawn above that
                // pivot, so turns of 0.35 radians, about 20 degrees, spread them like a hand.
                cairo_translate(cr, cx, cy + 12);
                cairo_rotate(cr, i * 0.35);
                RoundedRect(cr, -9, -30, 18, 28, 3);
                Set(cr, kIvory);
                cairo_fill_preserve(cr);
                Stroke(cr, kCardEdge, 1.2);
                cairo_restore(cr);
            }
            // cairo_arc draws a line from the current point if there is one, so the path must be
            // empty before the arc starts.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 30, kPi * 0.1, kPi * 1.75);
            Stroke(cr, Hex(0xFFFFFF), 4);
            // The arrowhead sits where the arc ends, at 315 degrees, which is about 21 pixels
            // right of and above the centre.
            double a = kPi * 1.75;
            double tx = cx + 30 * std::cos(a), ty = cy + 30 * std::sin(a);
            cairo_move_to(cr, tx + 9, ty - 2);
            cairo_line_to(cr, tx - 2, ty - 9);
            cairo_line_to(cr, tx + 1, ty + 8);
            cairo_close_path(cr);
            Set(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
            break;
        }
        case 2: {
            // Wins: a trophy cup.
            cairo_move_to(cr, cx - 18, cy - 22);
            cairo_line_to(cr, cx + 18, cy - 22);
            cairo_curve_to(cr, cx + 18, cy, cx + 8, cy + 6, cx + 4, cy + 8);
            cairo_line_to(cr, cx + 4, cy + 16);
            cairo_line_to(cr, cx + 12, cy + 22);
            cairo_line_to(cr, cx - 12, cy + 22);
            cairo_line_to(cr, cx - 4, cy + 16);
            cairo_line_to(cr, cx - 4, cy + 8);
            cairo_curve_to(cr, cx - 8, cy + 6, cx - 18, cy, cx - 18, cy - 22);
            cairo_close_path(cr);
            SetLinear(cr, cx - 18, 0, cx + 18, 0, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
            cairo_fill_preserve(cr);
            Stroke(cr, kGoldLine, 1.6);
            for (int side = -1; side <= 1; side += 2) {
                cairo_new_path(cr);
                // The left handle sweeps from 90 to 270 degrees and the right one from -90 to 90,
                // so both bulge away from the cup.
                cairo_arc(cr, cx + side * 19, cy - 12, 7, side < 0 ? kPi * 0.5 : -kPi * 0.5,
                          side < 0 ? kPi * 1.5 : kPi * 0.5);
                Stroke(cr, kGold, 3.5);
            }
            StarPath(cr, cx, cy - 9, 7, 3, 5);
            Set(cr, Hex(0xFFF6D8));
            cairo_fill(cr);
            break;
        }
        case 3: {
            // Settebello: the gold coin with a big 7.
            SuitSymbols::Draw(cr, Suit::Coins, cx, cy, 52);
            // The pale disc covers the middle of the coin symbol so that the red digit stands out.
            Circle(cr, cx, cy, 14);
            Set(cr, Hex(0xFFF6D8));
            cairo_fill(cr);
            TextPath(cr, Font::Black, 26, "7", cx, cy + 9.5, Align::Centre);
            Set(cr, kRedDark);
            cairo_fill(cr);
            break;
        }
        default: {
            // Scopa: a broom.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The broom is described upright around the origin and tilted as a whole by about 29
            // degrees; the restore removes the tilt.
            cairo_rotate(cr, 0.5);
            cairo_move_to(cr, 0, -32);
            cairo_line_to(cr, 0, 2);
            Stroke(cr, kWood, 5);
            cairo_move_to(cr, -5, 2);
            cairo_line_to(cr, 5, 2);
            cairo_line_to(cr, 16, 30);
            cairo_line_to(cr, -16, 30);
            cairo_close_path(cr);
            Set(cr, Hex(0xE9C25A));
            cairo_fill_preserve(cr);
            Stroke(cr, Hex(0x8A5A12), 1.5);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, i * 1.6, 6);
                cairo_line_to(cr, i * 5.5, 29);
            }
            Stroke(cr, Hex(0x8A5A12), 1);
            // The binding is painted last because it hides the joint where the handle meets the
            // bristles.
            RoundedRect(cr, -7, 0, 14, 6, 2);
            Set(cr, kRed);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
    }
}

// Track and level both count from 1 to 4, hence the minus one in the table lookups, which are not
// range checked.
void Target(cairo_t* cr, int track, int level) {
    static const Metal* metals[] = {&kBronze, &kSilverMetal, &kGoldMetal, &kPlatinum};
    const Metal& m = *metals[level - 1];
    static const Colour fields[] = {Hex(0x2F5FA8), Hex(0x2F8A4F), Hex(0xB02A32), Hex(0x6A3FA0)};
    const Colour field = fields[track - 1];
    const double c = 64;
    if (level >= 3) {
        Ornaments::LaurelArc(cr, c, c, 56, kPi * 0.55, kPi * 1.25, 11, m.mid, m.dark);
        Ornaments::LaurelArc(cr, c, c, 56, kPi * 0.45, -kPi * 0.25, 11, m.mid, m.dark);
    }
    if (level == 4) {
        // The star reaches from y 0 to about 16, where the medal begins, so it appears to stand on
        // the rim.
        StarPath(cr, c, 9, 9, 4, 5);
        MetalFill(cr, m, 0, 18);
        cairo_fill_preserve(cr);
        Stroke(cr, m.dark, 1.2);
    }
    SoftShadow(cr, 128, 128, 0, 2, 4, Hex(0x000000, 0.4), [&](cairo_t* cc) { Circle(cc, c, c, 48); });
    Circle(cr, c, c, 48);
    MetalFill(cr, m, 16, 112);
    cairo_fill_preserve(cr);
    Stroke(cr, m.dark, 2.5);
    // Studs on the rim, more of them at higher levels.
    const int studs = 4 * level;
    for (int i = 0; i < studs; ++i) {
        // Studs start at the top and are evenly spaced: level 3 gives 12, one every 30 degrees.
        // Radius 44 puts them on the metal ring between 39 and 48.
        double a = -kPi / 2 + i * 2 * kPi / studs;
        Circle(cr, c + 44 * std::cos(a), c + 44 * std::sin(a), 1.8);
    }
    Set(cr, m.light);
    cairo_fill(cr);
    Circle(cr, c, c, 39);
    SetRadial2(cr, c - 10, c - 14, 4, c, c, 39, {{0, Lighten(field, 0.2)}, {1, Darken(field, 0.35)}});
    cairo_fill_preserve(cr);
    Stroke(cr, m.dark, 2);
    Emblem(cr, track, c, c);
}

void GemPicture(cairo_t* cr, bool special) {
    Gem(cr, 14, 14, 12, special ? Hex(0xE0307A) : Hex(0x3FA0F0));
    if (special) {
        StarPath(cr, 22, 6, 5, 1.5, 4);
        Set(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

}  // namespace

// Rank names count from 0 and target names from 1, matching the index bases that Rank, Spot and
// Target expect.
void BadgePainter::Add(Pictures& out) {
    for (int t = 0; t < 6; ++t) {
        out.push_back({"UI/Rank/rank_" + std::to_string(t), 160, 160, [t](cairo_t* cr) { Rank(cr, t); }, {}});
        out.push_back({"UI/Rank/spot_" + std::to_string(t), 28, 28, [t](cairo_t* cr) { Spot(cr, t, 28); }, {}});
    }
    out.push_back({"UI/Rank/gem_normal", 28, 28, [](cairo_t* cr) { GemPicture(cr, false); }, {}});
    out.push_back({"UI/Rank/gem_special", 28, 28, [](cairo_t* cr) { GemPicture(cr, true); }, {}});
    for (int track = 1; track <= 4; ++track)
        for (int level = 1; level <= 4; ++level)
            out.push_back({"UI/Target/target_" + std::to_string(track) + "_" + std::to_string(level), 128, 128,
                           [track, level](cairo_t* cr) { Target(cr, track, level); }, {}});
}

}  // namespace artgen
