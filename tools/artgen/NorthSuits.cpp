/*
 * Draws the suit marks of the northern cards, alone or arranged for a numeral card, plus the card
 * stock and the corner indices. Pips sets coins and cups singly at the points from Rows, while
 * swords and batons become Strands that Weave paints and then partly repaints so that they
 * interlace. The marks are placed by the points they are given and take their colours from
 * NorthStyle. Paths are gathered first and coloured after, so the order of fill and stroke calls
 * decides what covers what. Stock must come before other drawing, as it fills the whole card
 * shape.
 */
#include "NorthSuits.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "CardPainter.hpp"
#include "Fonts.hpp"
#include "Palette.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kCx = CardPainter::kWidth / 2.0;
constexpr double kCy = CardPainter::kHeight / 2.0;
constexpr double kLine = 1.6;  // outline width at pip size

using Point = std::pair<double, double>;

Point Bezier(const Point p[4], double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].first + b * p[1].first + c * p[2].first + d * p[3].first,
            a * p[0].second + b * p[1].second + c * p[2].second + d * p[3].second};
}

Point Tangent(const Point p[4], double t) {
    const double u = 1 - t;
    double x = 3 * u * u * (p[1].first - p[0].first) + 6 * u * t * (p[2].first - p[1].first) +
               3 * t * t * (p[3].first - p[2].first);
    double y = 3 * u * u * (p[1].second - p[0].second) + 6 * u * t * (p[2].second - p[1].second) +
               3 * t * t * (p[3].second - p[2].second);
    // The floor keeps a zero derivative, as when p[0] and p[1] coincide at t = 0, from dividing by
    // zero; the result is then (0, 0) instead of a unit vector.
    const double len = std::max(1e-9, std::hypot(x, y));
    return {x / len, y / len};
}

// A blade or a baton of a woven pattern: its centre line, and how to draw it whole.
struct Strand {
    // Points sampled along the centre line, used only to find crossings; the visible shape comes
    // from draw. Weave measures position by counting samples, so they should be spread along the
    // strand in running order.
    std::vector<Point> path;
    std::function<void(cairo_t*)> draw;
};

// Where segments ab and cd cross, as the fraction along ab; negative when they do not.
double Cross(Point a, Point b, Point c, Point d, Point& at) {
    const double rx = b.first - a.first, ry = b.second - a.second;
    const double sx = d.first - c.first, sy = d.second - c.second;
    // Solves a + t * r = c + u * s by cross products. For (0, 0)-(10, 0) against (5, -5)-(5, 5),
    // den is 100, t and u are both 0.5 and the crossing is (5, 0). A den near zero means parallel
    // segments.
    const double den = rx * sy - ry * sx;
    if (std::abs(den) < 1e-9) return -1;
    const double qx = c.first - a.first, qy = c.second - a.second;
    const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return -1;
    at = {a.first + t * rx, a.second + t * ry};
    return t;
}

// Draws the strands, then at every other crossing lays the earlier strand back on top, so that
// each one runs over and under in turn as the woven swords and batons of these decks do.
void Weave(cairo_t* cr, const std::vector<Strand>& strands, double radius) {
    for (const Strand& s : strands) s.draw(cr);
    struct Hit {
        size_t i, j;
        double along;  // position along strand i
        Point at;
    };
    std::vector<Hit> hits;
    // Each pair is looked at once and its crossings are booked on the earlier strand, the one
    // lying underneath after the first pass. The last strand therefore has none of its own.
    for (size_t i = 0; i < strands.size(); ++i)
        for (size_t j = i + 1; j < strands.size(); ++j) {
            const auto& a = strands[i].path;
            const auto& b = strands[j].path;
            for (size_t m = 0; m + 1 < a.size(); ++m)
                for (size_t n = 0; n + 1 < b.size(); ++n) {
                    Point at;
                    double t = Cross(a[m], a[m + 1], b[n], b[n + 1], at);
                    if (t < 0) continue;
                    // Where hilts and points meet the tangle is left as drawn: a redrawn
                    // scrap of a guard there reads as a fault, not as a weave.
                    const double ai = (m + t) / (a.size() - 1), bj = (n + 0.5) / (b.size() - 1);
                    // Positions run from 0 to 1 along each strand; Cross gives no fraction for the
                    // second one, so its segment's middle stands in. On 24 segments, m = 1 and t =
                    // 0.5 give 0.0625, which is within a tenth of the end and is dropped.
                    if (std::min({ai, 1 - ai, bj, 1 - bj}) < 0.1) continue;
                    hits.push_back({i, j, m + t, at});
                }
        }
    // Along each strand its crossings alternate over and under.
    for (size_t i = 0; i < strands.size(); ++i) {
        std::vector<const Hit*> mine;
        for (const Hit& h : hits)
            if (h.i == i) mine.push_back(&h);
        std::sort(mine.begin(), mine.end(), [](const Hit* a, const Hit* b) { return a->along < b->along; });
        for (size_t k = 0; k < mine.size(); ++k) {
            // Adding i staggers the choice: strand 0 is lifted at its first and third crossings,
            // strand 1 at its second and fourth.
            if ((k + i) % 2 == 1) continue;
            cairo_save(cr);
            // The whole strand is redrawn under a round clip, so the patch lines up with the first
            // drawing. radius must cover the crossing without reaching the next one.
            Circle(cr, mine[k]->at.first, mine[k]->at.second, radius);
            cairo_clip(cr);
            strands[i].draw(cr);
            cairo_restore(cr);
        }
    }
}

void Outline(cairo_t* cr, Colour c, double w) {
    // cairo_stroke clears the path, so a caller that also fills must use cairo_fill_preserve
    // first. Round joins and caps stay set on the context afterwards.
    Set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

Point Offset(Point p, Point n, double d) { return {p.first + n.first * d, p.second + n.second * d}; }

// A curved sword seen as a woven strand.
Strand SwordStrand(const NorthStyle& st, Point h, Point c1, Point c2, Point tip, double width) {
    Strand s;
    const Point p[4] = {h, c1, c2, tip};
    for (int i = 0; i <= 24; ++i) s.path.push_back(Bezier(p, i / 24.0));
    // Points and width are copied but st is held by reference, so a strand must not outlive the
    // style passed in.
    s.draw = [&st, h, c1, c2, tip, width](cairo_t* cr) {
        NorthSuits::Sword(cr, st, h.first, h.second, c1.first, c1.second, c2.first, c2.second, tip.first, tip.second,
                          width);
    };
    return s;
}

Strand BatonStrand(const NorthStyle& st, Point a, Point b, double width) {
    Strand s;
    // A straight line would need two points, but Weave judges the second strand's position by
    // segment: with a single segment it would be 0.5 everywhere, and crossings near that strand's
    // end would go unnoticed.
    for (int i = 0; i <= 12; ++i)
        s.path.push_back({a.first + (b.first - a.first) * i / 12.0, a.second + (b.second - a.second) * i / 12.0});
    s.draw = [&st, a, b, width](cairo_t* cr) { NorthSuits::Baton(cr, st, a.first, a.second, b.first, b.second, width); };
    return s;
}

// A sword that bows out by `bulge` (negative: to the left) between y = bottom and y = top,
// its ends `d` to the other side of the centre so that a pair crosses near both ends.
Strand Bowed(const NorthStyle& st, double bulge, double d, double top, double bottom, bool hiltDown, double width) {
    // Halfway along a cubic the ends weigh 0.25 together and the controls 0.75, so this k makes
    // the blade pass exactly bulge from the centre. For bulge 68 and d 13, k is 95, and 0.75 * 95
    // - 0.25 * 13 = 68.
    const double k = (std::abs(bulge) + 0.25 * d) / 0.75;
    const double side = bulge < 0 ? -1 : 1;
    const double ex = kCx - side * d, mx = kCx + side * k;
    const double span = bottom - top;
    Point lo{ex, bottom}, hi{ex, top};
    Point clo{mx, bottom - span * 0.12}, chi{mx, top + span * 0.12};
    // Reversing the four points keeps the curve and only moves the hilt, which sits at the first
    // point.
    return hiltDown ? SwordStrand(st, lo, clo, chi, hi, width) : SwordStrand(st, hi, chi, clo, lo, width);
}

Strand Upright(const NorthStyle& st, double top, double bottom, double width) {
    const double span = bottom - top;
    return SwordStrand(st, {kCx, bottom}, {kCx, bottom - span / 3}, {kCx, top + span / 3}, {kCx, top}, width);
}

// The flower the northern decks set in the empty middle of their swords.
void Flower(cairo_t* cr, const NorthStyle& st, double cx, double cy, double k) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 8);
        cairo_curve_to(cr, 14, 18, 30, 14, 38, 2);
        cairo_curve_to(cr, 26, 0, 12, 2, 0, 8);
        cairo_move_to(cr, 0, 30);
        cairo_curve_to(cr, 12, 44, 28, 44, 34, 36);
        cairo_curve_to(cr, 24, 30, 10, 28, 0, 30);
        cairo_restore(cr);
    }
    Set(cr, st.coinLeaf);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.3);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 56);
    Outline(cr, st.line, 2.2);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, -14);
        cairo_rotate(cr, i * 2 * kPi / 5);
        Ellipse(cr, 0, -11, 8, 12);
        cairo_restore(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Set(cr, st.coinPetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.3);
    Circle(cr, 0, -14, 7);
    Set(cr, st.coinHeart);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.3);
    cairo_restore(cr);
}

void Swords(cairo_t* cr, const NorthStyle& st, int n) {
    std::vector<Strand> s;
    const double top = 70, bottom = 356, w = 10;
    // Nested pairs of bowed blades, their hilts in turn at the foot and the head; each pair's
    // ends a little further out, so that hilts and points do not pile up where they cross.
    const int pairs = n / 2;
    const double outer = pairs == 1 ? 68 : pairs == 2 ? 88 : 96;
    // Spreads the bulges evenly down to 32: seven swords give three pairs at 96, 64 and 32. A
    // single pair is handled apart, as pairs - 1 would be zero.
    const double step = pairs == 1 ? 0 : (outer - 32) / (pairs - 1);
    for (int p = 0; p < pairs; ++p) {
        const double b = outer - p * step;
        const bool down = p % 2 == 0;
        // Pair by pair the ends draw in by 20 units and d grows by 11, so p = 1 runs from 90 to
        // 336 with d = 24.
        const double inset = p * 20, d = 13 + p * 11;
        s.push_back(Bowed(st, -b, d, top + inset, bottom - inset, down, w));
        s.push_back(Bowed(st, b, d, top + inset, bottom - inset, down, w));
    }
    // The middle of a lens holds a flower, or, on odd values, the one straight sword.
    if (n % 2 == 1) s.push_back(Upright(st, top + 24 + pairs * 14, bottom - 30 - pairs * 16, w));
    else Flower(cr, st, kCx, kCy, n == 2 ? 1.0 : 0.6);
    // A flower is already on the card by now, so the blades cross over it; a straight sword was
    // added last and starts out above the others. The factor 1.6 makes the patch radius 16 for
    // blades of 10.
    Weave(cr, s, w * 1.6);
}

void Batons(cairo_t* cr, const NorthStyle& st, int n) {
    std::vector<Strand> s;
    const double w = 11;
    // A baton through (x, y) leaning by `lean` (its top end moves right by lean for each unit up).
    auto add = [&](double x, double y, double lean, double half) {
        // Scales the direction (lean, 1) so that half stays the true half length whatever the
        // slope: lean 0.36 and half 140 give dx about 47.4 and dy about 131.7.
        const double dx = half * lean / std::hypot(1.0, lean), dy = half / std::hypot(1.0, lean);
        // The foot is passed first because Baton thickens towards its second point.
        s.push_back(BatonStrand(st, {x - dx, y + dy}, {x + dx, y - dy}, w));
    };
    switch (n) {
        case 2:
        case 3:
            add(kCx, kCy, 0.36, 140);
            add(kCx, kCy, -0.36, 140);
            break;
        case 4:
        case 5:
            for (double o : {-24.0, 24.0}) {
                add(kCx + o, kCy, 0.34, 132);
                add(kCx + o, kCy, -0.34, 132);
            }
            break;
        default:
            // One long cross in the middle and a shorter one on either side make six; any count
            // not listed above also lands here.
            add(kCx, kCy, 0.34, 142);
            add(kCx, kCy, -0.34, 142);
            for (double o : {-44.0, 44.0}) {
                add(kCx + o, kCy, 0.34, 104);
                add(kCx + o, kCy, -0.34, 104);
            }
            break;
    }
    if (n % 2 == 1) {
        const double half = n == 3 ? 150 : 146;
        s.push_back(BatonStrand(st, {kCx, kCy + half}, {kCx, kCy - half}, w));
    }
    Weave(cr, s, w * 1.3);
}

std::vector<Point> Rows(Suit s, int n) {
    const double x = 46, y = 104;
    switch (n) {
        case 2: return {{kCx, kCy - 86}, {kCx, kCy + 86}};
        case 3:
            if (s == Suit::Coins) return {{kCx - 40, kCy - 100}, {kCx, kCy}, {kCx + 40, kCy + 100}};
            return {{kCx, kCy - y}, {kCx, kCy}, {kCx, kCy + y}};
        case 4: return {{kCx - x, kCy - 70}, {kCx + x, kCy - 70}, {kCx - x, kCy + 70}, {kCx + x, kCy + 70}};
        case 5:
            return {{kCx - x, kCy - y}, {kCx + x, kCy - y}, {kCx, kCy}, {kCx - x, kCy + y}, {kCx + x, kCy + y}};
        case 6:
            return {{kCx - x, kCy - y}, {kCx + x, kCy - y}, {kCx - x, kCy}, {kCx + x, kCy},
                    {kCx - x, kCy + y}, {kCx + x, kCy + y}};
        default:
            // Two, three, two. The middle row sits 72 apart, which leaves 12 units between coins
            // of 60. Values without a case of their own get these seven points too.
            return {{kCx - 38, kCy - y}, {kCx + 38, kCy - y}, {kCx - 72, kCy}, {kCx, kCy},
                    {kCx + 72, kCy}, {kCx - 38, kCy + y}, {kCx + 38, kCy + y}};
    }
}

// A sprig of leaves: the northern decks fill the empty middle of a two with one.
void Sprig(cairo_t* cr, const NorthStyle& st, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, 0, -size * 0.5);
    cairo_line_to(cr, 0, size * 0.5);
    Outline(cr, st.line, 1.6);
    for (int side = -1; side <= 1; side += 2)
        for (int k = -1; k <= 1; ++k) {
            cairo_save(cr);
            // Three heights on each side: with size 64 the leaves spring at -19.2, 0 and 19.2, and
            // the turn of one radian leans them up and outwards.
            cairo_translate(cr, 0, k * size * 0.3);
            cairo_rotate(cr, side * 1.0);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -size * 0.1, -size * 0.12, -size * 0.06, -size * 0.3, 0, -size * 0.34);
            cairo_curve_to(cr, size * 0.06, -size * 0.3, size * 0.1, -size * 0.12, 0, 0);
            cairo_restore(cr);
        }
    Set(cr, st.coinLeaf);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.2);
    Circle(cr, 0, -size * 0.5, size * 0.07);
    Circle(cr, 0, size * 0.5, size * 0.07);
    Set(cr, st.coinPetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.2);
    cairo_restore(cr);
}
}  // namespace

void NorthSuits::Coin(cairo_t* cr, const NorthStyle& st, double cx, double cy, double size, bool detail) {
    const double r = size / 2;
    // Outlines shrink with the coin, 1.6 at size 60 and 1.28 at 48; the small index coin has a
    // fixed 1.4, since the same rule would leave 0.8 at size 30.
    const double lw = detail ? kLine * size / 60 : 1.4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    Circle(cr, 0, 0, r);
    Set(cr, st.coinFace);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw);
    Circle(cr, 0, 0, r * 0.8);
    Outline(cr, st.coinRing, r * (detail ? 0.1 : 0.14));
    if (detail && st.coinRays) {
        for (int i = 0; i < 16; ++i) {
            // Each ray is a triangle with its base on 0.42 r and its tip on 0.68 r. b of one ray
            // equals c of the next, so the bases join into a closed star.
            const double a = i * kPi / 8, b = a + kPi / 16, c = a - kPi / 16;
            cairo_move_to(cr, r * 0.42 * std::cos(c), r * 0.42 * std::sin(c));
            cairo_line_to(cr, r * 0.68 * std::cos(a), r * 0.68 * std::sin(a));
            cairo_line_to(cr, r * 0.42 * std::cos(b), r * 0.42 * std::sin(b));
        }
        Set(cr, st.coinRing);
        cairo_fill(cr);
    } else if (detail) {
        Set(cr, st.line);
        for (int i = 0; i < 16; ++i) Circle(cr, r * 0.66 * std::cos(i * kPi / 8), r * 0.66 * std::sin(i * kPi / 8), r * 0.045);
        cairo_fill(cr);
    }
    const int petals = st.coinPetals;
    if (detail) {
        for (int i = 0; i < petals; ++i) {
            cairo_save(cr);
            // The half step places a leaf between neighbouring petals, which start at angle zero.
            cairo_rotate(cr, (i + 0.5) * 2 * kPi / petals);
            Ellipse(cr, 0, -r * 0.36, r * 0.07, r * 0.12);
            cairo_restore(cr);
        }
        Set(cr, st.coinLeaf);
        cairo_fill(cr);
    }
    for (int i = 0; i < petals; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * kPi / petals);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -r * 0.26, -r * 0.16, -r * 0.16, -r * 0.46, 0, -r * 0.48);
        cairo_curve_to(cr, r * 0.16, -r * 0.46, r * 0.26, -r * 0.16, 0, 0);
        cairo_restore(cr);
    }
    Set(cr, st.coinPetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw * 0.7);
    Circle(cr, 0, 0, r * 0.15);
    Set(cr, st.coinHeart);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw * 0.7);
    cairo_restore(cr);
}

void NorthSuits::Cup(cairo_t* cr, const NorthStyle& st, double cx, double cy, double size, bool detail) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // Line widths are divided by size because the scale applies to the pen as well: 1.6 / 72 comes
    // out as 1.6 on the card.
    const double lw = (detail ? kLine : 1.3) / size;
    // Foot.
    cairo_move_to(cr, -0.06, 0.26);
    cairo_curve_to(cr, -0.08, 0.38, -0.24, 0.4, -0.26, 0.47);
    cairo_line_to(cr, 0.26, 0.47);
    cairo_curve_to(cr, 0.24, 0.4, 0.08, 0.38, 0.06, 0.26);
    cairo_close_path(cr);
    Set(cr, st.cupMetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw);
    // Stem and its knot.
    cairo_rectangle(cr, -0.045, 0.02, 0.09, 0.26);
    // The stem runs from 0.02 to 0.28, into both the foot at 0.26 and the bowl ending at 0.03, so
    // no gap opens at either joint.
    Set(cr, st.cupMetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw);
    Ellipse(cr, 0, 0.15, 0.12, 0.06);
    Set(cr, st.cupShade);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw);
    // The bowl, a tulip wider at the lip.
    const double top = st.cupLid ? -0.24 : -0.33;
    // A lidded cup has its lip at -0.24 and not -0.33, making room for the lid; rim, band and
    // shade follow top.
    cairo_move_to(cr, -0.33, top);
    cairo_curve_to(cr, -0.34, -0.05, -0.2, 0.03, 0, 0.03);
    cairo_curve_to(cr, 0.2, 0.03, 0.34, -0.05, 0.33, top);
    cairo_close_path(cr);
    Set(cr, st.cupBowl);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The band is 0.8 wide and the lip only 0.66, so the clip trims the band, and the shade after
    // it, to the bowl.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -0.4, top + 0.1, 0.8, 0.07);
    Set(cr, st.cupBand);
    cairo_fill(cr);
    // A shade down the right side keeps the fill flat yet round.
    Ellipse(cr, 0.3, top + 0.1, 0.1, 0.3);
    Set(cr, WithAlpha(st.line, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, st.line, lw);
    Ellipse(cr, 0, top, 0.33, 0.06);
    Set(cr, st.cupMetal);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, lw);
    if (st.cupLid) {
        // Domed lid and its knob.
        cairo_move_to(cr, -0.3, top - 0.02);
        cairo_curve_to(cr, -0.28, -0.38, -0.1, -0.42, 0, -0.42);
        cairo_curve_to(cr, 0.1, -0.42, 0.28, -0.38, 0.3, top - 0.02);
        cairo_close_path(cr);
        Set(cr, st.cupMetal);
        cairo_fill_preserve(cr);
        Outline(cr, st.line, lw);
        cairo_move_to(cr, -0.2, -0.32);
        cairo_curve_to(cr, -0.1, -0.36, 0.1, -0.36, 0.2, -0.32);
        Outline(cr, st.cupShade, lw * 1.5);
        Circle(cr, 0, -0.47, 0.055);
        Set(cr, st.cupBand);
        cairo_fill_preserve(cr);
        Outline(cr, st.line, lw);
    } else {
        Ellipse(cr, 0, top, 0.26, 0.032);
        Set(cr, st.cupShade);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void NorthSuits::Sword(cairo_t* cr, const NorthStyle& st, double x0, double y0, double x1, double y1, double x2,
                       double y2, double x3, double y3, double width) {
    const Point p[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    constexpr int kSteps = 28;
    auto half = [width](double t) {
        // A sabre: it widens a little towards the point, then narrows sharply to it.
        const double w = width * (0.8 + 0.35 * t);
        // Full width up to t = 0.84, then straight down to nothing at the tip. For width 10 the
        // half width is 4 at the hilt, about 5.5 at 0.84, 2.8 at 0.92 and 0 at 1.
        return w / 2 * std::min(1.0, (1 - t) / 0.16);
    };
    // Blade.
    cairo_new_path(cr);
    // Out along one edge and back along the other gives a closed polygon; both edges meet at the
    // tip because half(1) is zero.
    for (int i = 0; i <= kSteps; ++i) {
        double t = i / double(kSteps);
        Point c = Bezier(p, t), d = Tangent(p, t);
        Point q = Offset(c, {-d.second, d.first}, half(t));
        i == 0 ? cairo_move_to(cr, q.first, q.second) : cairo_line_to(cr, q.first, q.second);
    }
    for (int i = kSteps; i >= 0; --i) {
        double t = i / double(kSteps);
        Point c = Bezier(p, t), d = Tangent(p, t);
        Point q = Offset(c, {d.second, -d.first}, half(t));
        cairo_line_to(cr, q.first, q.second);
    }
    cairo_close_path(cr);
    Set(cr, st.blade);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.4);
    // The back of the blade in shade, a flat strip rather than a gradient.
    cairo_new_path(cr);
    for (int i = 1; i <= kSteps - 3; ++i) {
        double t = i / double(kSteps);
        Point c = Bezier(p, t), d = Tangent(p, t);
        Point q = Offset(c, {-d.second, d.first}, half(t) * 0.45);
        i == 1 ? cairo_move_to(cr, q.first, q.second) : cairo_line_to(cr, q.first, q.second);
    }
    Outline(cr, st.bladeShade, width * 0.2);
    // Guard across the blade's root, with curled ends, then the grip and the pommel.
    const Point d = Tangent(p, 0), n{-d.second, d.first};
    // The hilt is set by the direction at the start, so the first control point must differ from
    // the hilt point. The guard reaches 1.5 widths each way: 15 for a blade of 10.
    const double g = width * 1.5;
    cairo_move_to(cr, x0 + n.first * g, y0 + n.second * g);
    cairo_line_to(cr, x0 - n.first * g, y0 - n.second * g);
    Outline(cr, st.line, width * 0.62);
    cairo_move_to(cr, x0 + n.first * g, y0 + n.second * g);
    cairo_line_to(cr, x0 - n.first * g, y0 - n.second * g);
    Outline(cr, st.hilt, width * 0.4);
    for (int side = -1; side <= 1; side += 2) {
        Circle(cr, x0 + side * n.first * g - d.first * width * 0.3, y0 + side * n.second * g - d.second * width * 0.3,
               width * 0.32);
        Set(cr, st.hilt);
        cairo_fill_preserve(cr);
        Outline(cr, st.line, 1.1);
    }
    // The hilt lies behind (x0, y0): grip to 2.1 widths, pommel to about 2.8. A blade of 10
    // therefore needs some 28 units beyond its first point.
    const double grip = width * 2.1;
    const Point end{x0 - d.first * grip, y0 - d.second * grip};
    cairo_move_to(cr, x0 - d.first * width * 0.3, y0 - d.second * width * 0.3);
    cairo_line_to(cr, end.first, end.second);
    Outline(cr, st.line, width * 0.72);
    cairo_move_to(cr, x0 - d.first * width * 0.3, y0 - d.second * width * 0.3);
    cairo_line_to(cr, end.first, end.second);
    Outline(cr, st.grip, width * 0.5);
    Circle(cr, end.first - d.first * width * 0.3, end.second - d.second * width * 0.3, width * 0.42);
    Set(cr, st.hilt);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.2);
}

void NorthSuits::Baton(cairo_t* cr, const NorthStyle& st, double x0, double y0, double x1, double y1, double width) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // From here the foot is at x = 0 and the head at x = len, whatever the direction; a length
    // under two knobs would turn the staff inside out.
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    // Local frame: the baton runs along x from 0 to len; a slim staff thickening to its head.
    const double a = width * 0.36, b = width * 0.5, knob = width * 0.62;
    cairo_move_to(cr, knob, -a);
    cairo_line_to(cr, len - knob, -b);
    cairo_line_to(cr, len - knob, b);
    cairo_line_to(cr, knob, a);
    cairo_close_path(cr);
    Set(cr, st.wood);
    cairo_fill_preserve(cr);
    Outline(cr, st.line, 1.4);
    cairo_move_to(cr, knob + 2, a * 0.45);
    cairo_line_to(cr, len - knob - 2, b * 0.45);
    Outline(cr, st.woodShade, width * 0.18);
    // Turned bands along the staff and a knob at each end.
    for (double t : {0.12, 0.5, 0.88}) {
        // h is the staff's half thickness at that band, plus a quarter. For width 10 the middle
        // band has (3.6 + 0.7) * 1.25 = 5.375.
        const double x = knob + (len - 2 * knob) * t, h = (a + (b - a) * t) * 1.25;
        RoundedRect(cr, x - width * 0.3, -h, width * 0.6, 2 * h, width * 0.15);
        Set(cr, st.band);
        cairo_fill_preserve(cr);
        Outline(cr, st.line, 1.1);
    }
    for (double x : {knob * 0.9, len - knob * 0.9}) {
        const double r = x < len / 2 ? knob * 0.85 : knob;
        Ellipse(cr, x, 0, r, r * 0.9);
        Set(cr, st.knob);
        cairo_fill_preserve(cr);
        Outline(cr, st.line, 1.2);
    }
    cairo_restore(cr);
}

void NorthSuits::IndexSymbol(cairo_t* cr, const NorthStyle& st, Suit s, double cx, double cy) {
    switch (s) {
        // Passing false drops the coin's rays or beads and its leaves, and fixes the line widths.
        case Suit::Coins: Coin(cr, st, cx, cy, 30, false); break;
        case Suit::Cups: Cup(cr, st, cx, cy, 34, false); break;
        case Suit::Swords: {
            // A short bowed blade, its hilt at the foot.
            cairo_save(cr);
            Sword(cr, st, cx + 7, cy + 13, cx - 10, cy + 4, cx - 10, cy - 8, cx + 6, cy - 18, 6.5);
            cairo_restore(cr);
            break;
        }
        default: Baton(cr, st, cx - 11, cy + 17, cx + 11, cy - 17, 8); break;
    }
}

void NorthSuits::Pips(cairo_t* cr, const NorthStyle& st, Suit s, int value) {
    switch (s) {
        case Suit::Swords: Swords(cr, st, value); return;
        case Suit::Batons: Batons(cr, st, value); return;
        default: break;
    }
    // Its ends reach about 36 units from the centre, inside the gap between the two marks placed
    // at 86.
    if (value == 2) Sprig(cr, st, kCx, kCy, 64);
    for (auto [x, y] : Rows(s, value)) {
        if (s == Suit::Coins) Coin(cr, st, x, y, 60);
        else Cup(cr, st, x, y, 72);
    }
}

void NorthSuits::Index(cairo_t* cr, const NorthStyle& st, Suit s, int value) {
    const std::string label = std::to_string(value);
    const bool two = label.size() > 1;
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            // Half a turn about the centre puts the same index in the opposite corner, upside
            // down.
            cairo_translate(cr, kCx, kCy);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -kCx, -kCy);
        }
        TextPath(cr, Font::Black, 54, label, 34, 64, Align::Centre, two ? 0.74 : 1.0);
        if (value == 6 || value == 9) cairo_rectangle(cr, 22, 70, 24, 3.5);  // tells 6 from an upturned 9
        Set(cr, st.inks[static_cast<int>(s)]);
        cairo_fill(cr);
        IndexSymbol(cr, st, s, 34, 94);
        cairo_restore(cr);
    }
}

void NorthSuits::Stock(cairo_t* cr, const NorthStyle& st) {
    CardPainter::Shape(cr, 0.5);
    Set(cr, palette::kIvory);
    cairo_fill_preserve(cr);
    Set(cr, palette::kCardEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    CardPainter::Shape(cr, 8);
    Set(cr, st.frame);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

}  // namespace artgen
