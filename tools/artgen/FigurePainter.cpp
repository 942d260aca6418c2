/*
 * Paints the picture on a court card with cairo: a tinted, notched panel holding either one
 * full-length figure or a bust repeated head to tail. Paint is the entry point; it lays the panel,
 * clips to its outline and picks the layout by suit. Each layout takes face and role from LookOf,
 * then moves the origin to the centre of the face and scales, so that the helpers can work in head
 * units. Nothing sorts by depth: call order alone decides what covers what, from back hair through
 * body and arms to face and hat.
 */
#include "FigurePainter.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "CardPainter.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kW = CardPainter::kWidth, kH = CardPainter::kHeight;
// Picture panel and the corner notches left free for the index.
constexpr double kL = 16, kT = 16, kR = kW - 16, kB = kH - 16;
// Both are measured from the card edge, so inside the panel the notch is 62 - 16 = 46 wide and 114
// - 16 = 98 high.
constexpr double kNotchX = 62, kNotchY = 114;

// Selects hat, collar, belt and staff. Knight arises only for Italian suits and Queen only for the
// others, because LookOf splits value 9 between them.
enum class Role { Knave, Knight, King, Queen };

// role has no initialiser, so a Look is usable only after one of the branches in LookOf has set
// it.
struct Look {
    FaceSpec face;
    Role role;
};

// The look depends on suit and value alone, so a card comes out the same on each run. Any value
// other than 8 or 9 becomes a king here, but ItalianFigure gives the long robe only to exactly 10,
// so callers need to keep to 8, 9 and 10.
Look LookOf(Suit s, int value) {
    const Colour skins[] = {Hex(0xF2CDA8), Hex(0xE6B088), Hex(0xC98E62), Hex(0xA36C45)};
    const Colour hairs[] = {Hex(0x3B2A20), Hex(0x7A4A22), Hex(0xB9822E), Hex(0x1E1A18)};
    const int si = static_cast<int>(s) % 4;
    Look l;
    // At a given value the four si values get four different skins and four different hair
    // colours, since stepping by 3 modulo 4 also visits each entry once. With si = 1 and value =
    // 8, skin is entry 9 % 4 = 1 and hair is entry 11 % 4 = 3.
    l.face.skin = skins[(si + value) % 4];
    l.face.hair = hairs[(si * 3 + value) % 4];
    const bool italian = SuitSymbols::Italian(s);
    if (value == 8) {
        l.role = Role::Knave;
        l.face.hairStyle = si % 2 ? HairStyle::Bob : HairStyle::Short;
        l.face.age = 0.1;
    } else if (value == 9) {
        l.role = italian ? Role::Knight : Role::Queen;
        l.face.female = !italian;
        l.face.hairStyle = italian ? HairStyle::Short : HairStyle::Long;
        l.face.beard = italian ? BeardStyle::Moustache : BeardStyle::None;
        l.face.age = 0.3;
    } else {
        l.role = Role::King;
        l.face.hairStyle = HairStyle::Side;
        l.face.beard = si % 2 ? BeardStyle::Pointed : BeardStyle::Full;
        l.face.age = 0.7;
        // Replaces the table colour picked above, so it must stay after that pick.
        if (si == 2) l.face.hair = Hex(0xBFB8AE);  // one grey-bearded king per deck
    }
    return l;
}

// --- Pieces drawn in head units: the face is 1 unit wide each side, centred on the origin. ---

void Body(cairo_t* cr, const FigurePainter::Costume& c, double hem, double hemHalf, Role role) {
    // The flanks mirror each other. The control points at hem - 2 sit straight above the hem
    // corners, so the cloth falls vertically into the hem whatever the garment's length.
    cairo_move_to(cr, -0.9, 1.3);
    cairo_curve_to(cr, -2.2, 1.5, -3.1, 1.9, -3.2, 3.0);
    cairo_curve_to(cr, -3.3, 5.0, -hemHalf, hem - 2, -hemHalf, hem);
    cairo_line_to(cr, hemHalf, hem);
    cairo_curve_to(cr, hemHalf, hem - 2, 3.3, 5.0, 3.2, 3.0);
    cairo_curve_to(cr, 3.1, 1.9, 2.2, 1.5, 0.9, 1.3);
    cairo_close_path(cr);
    SetLinear(cr, -3.3, 0, 3.3, 0, {{0, Lighten(c.primary, 0.12)}, {0.6, c.primary}, {1, Darken(c.primary, 0.2)}});
    cairo_fill_preserve(cr);
    // The silhouette becomes the clip, which lets the belt (-4 to 4) and the hem band (-6 to 6) be
    // plain oversized rectangles. Save and restore bracket it because further clip calls could
    // only narrow the region.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The clip call keeps the silhouette as the current path; without this reset it would be
    // filled again together with the front panel.
    cairo_new_path(cr);
    // Front panel in the second colour, edged with trim, studded with buttons.
    cairo_move_to(cr, -0.75, 1.3);
    cairo_line_to(cr, -1.3, hem);
    cairo_line_to(cr, 1.3, hem);
    cairo_line_to(cr, 0.75, 1.3);
    cairo_close_path(cr);
    Set(cr, c.secondary);
    cairo_fill_preserve(cr);
    Stroke(cr, c.trim, 0.22);
    // The number of buttons follows the length: hem 8.0 gives five, at 2.4 to 6.8, and hem 13.3
    // gives ten. The 0.5 margin keeps their centres above the hem trim, which is 0.45 high.
    for (double y = 2.4; y < hem - 0.5; y += 1.1) Circle(cr, 0, y, 0.16);
    Set(cr, c.trim);
    cairo_fill(cr);
    // A belt at the waist.
    if (role != Role::Queen) {
        cairo_rectangle(cr, -4, 5.3, 8, 0.45);
        Set(cr, Darken(c.primary, 0.45));
        cairo_fill(cr);
        RoundedRect(cr, -0.35, 5.2, 0.7, 0.65, 0.12);
        Set(cr, c.trim);
        cairo_fill(cr);
    }
    // Hem trim.
    cairo_rectangle(cr, -6, hem - 0.45, 12, 0.45);
    Set(cr, c.trim);
    cairo_fill(cr);
    cairo_restore(cr);
    Stroke(cr, Darken(c.primary, 0.55), 0.09);
}

// Belongs between Body and Head: it lies on the shoulders, while the chin, reaching down to 1.2,
// must cover the ruff, whose middle pleat starts at 1.45 - 0.38 = 1.07. Knave and Knight share the
// last branch.
void Collar(cairo_t* cr, Role role, const FigurePainter::Costume& c) {
    if (role == Role::King) {
        // Ermine: white fur with black tails.
        cairo_move_to(cr, -2.9, 2.1);
        cairo_curve_to(cr, -2.2, 1.1, 2.2, 1.1, 2.9, 2.1);
        cairo_curve_to(cr, 2.4, 3.4, -2.4, 3.4, -2.9, 2.1);
        cairo_close_path(cr);
        FillLine(cr, Hex(0xFBF8F2), Hex(0x8C8378), 0.08);
        Set(cr, Hex(0x1E1E22));
        for (int i = -2; i <= 2; ++i) Ellipse(cr, i * 0.95, 2.3 + 0.25 * std::abs(i) * 0.0, 0.09, 0.2);
        cairo_fill(cr);
    } else if (role == Role::Queen) {
        cairo_move_to(cr, -1.6, 1.5);
        cairo_curve_to(cr, -1.0, 3.0, 1.0, 3.0, 1.6, 1.5);
        Stroke(cr, c.trim, 0.3);
        Circle(cr, 0, 2.7, 0.28);
        FillLine(cr, kRed, kGoldLine, 0.08);
    } else {
        // A pleated ruff.
        for (int i = -4; i <= 4; ++i) Ellipse(cr, i * 0.42, 1.45 + 0.02 * i * i, 0.3, 0.38);
        // The pleats are 0.42 apart but 0.6 wide, so neighbours overlap. The winding rule fills
        // those overlaps, where even-odd would leave holes. The i * i term lowers the outermost
        // pleats by 0.32 to curve the ruff.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        FillLine(cr, Hex(0xFBF8F2), Hex(0x9A9184), 0.07);
    }
}

// The spiked part is painted first and the band over it, from -1.2 to -0.75, which hides the raw
// base line at -0.78. A queen's crown is narrower and lower and has three points instead of five.
void Crown(cairo_t* cr, bool queen) {
    const double w = queen ? 0.85 : 1.05, top = queen ? -2.05 : -2.45;
    cairo_move_to(cr, -w, -0.78);
    cairo_line_to(cr, -w - 0.08, top + 0.35);
    const int points = queen ? 3 : 5;
    for (int i = 0; i < points; ++i) {
        // Cuts the width into equal slices with a tip over the middle of each. For a king the
        // first slice runs from -1.05 to -0.63 with its tip at -0.84. The bead loop below repeats
        // this formula, so change both together or the beads leave the tips.
        double x0 = -w + 2 * w * i / points, x1 = -w + 2 * w * (i + 1) / points;
        cairo_line_to(cr, (x0 + x1) / 2, top);
        cairo_line_to(cr, x1, top + 0.55);
    }
    cairo_line_to(cr, w + 0.08, top + 0.35);
    cairo_line_to(cr, w, -0.78);
    cairo_close_path(cr);
    SetLinear(cr, 0, top, 0, -0.78, {{0, kGoldLight}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldLine, 0.08);
    RoundedRect(cr, -w - 0.1, -1.2, 2 * w + 0.2, 0.45, 0.1);
    SetLinear(cr, 0, -1.2, 0, -0.75, {{0, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldLine, 0.08);
    for (int i = 0; i < points; ++i) {
        double x0 = -w + 2 * w * i / points, x1 = -w + 2 * w * (i + 1) / points;
        Circle(cr, (x0 + x1) / 2, top + 0.02, 0.14);
    }
    Set(cr, Hex(0xFFF6D8));
    cairo_fill(cr);
    const Colour gems[] = {kRed, kBlue, kGreen};
    for (int i = -1; i <= 1; ++i) {
        // -0.975 is the mid-height of the band. Scaling by w keeps the outer gems on either crown:
        // about 0.65 from the centre for a king and 0.53 for a queen.
        Ellipse(cr, i * 0.62 * w, -0.975, 0.16, 0.13);
        Set(cr, gems[i + 1]);
        cairo_fill(cr);
    }
}

void Beret(cairo_t* cr, const FigurePainter::Costume& c) {
    // Feather first, tucked behind the cap.
    cairo_move_to(cr, 0.6, -1.3);
    cairo_curve_to(cr, 1.6, -2.2, 2.4, -2.4, 2.9, -3.1);
    cairo_curve_to(cr, 2.6, -2.0, 1.8, -1.3, 0.8, -1.0);
    cairo_close_path(cr);
    FillLine(cr, Hex(0xFBF8F2), Hex(0x9A9184), 0.07);
    cairo_save(cr);
    // The turn is about the centre of the face, not of the cap, so it both tilts the cap, right
    // side up, and slides it left: its centre moves from (-0.1, -1.25) to about (-0.25, -1.23).
    // The feather is already painted and stays put.
    cairo_rotate(cr, -0.12);
    Ellipse(cr, -0.1, -1.25, 1.45, 0.5);
    FillLine(cr, c.secondary, Darken(c.secondary, 0.5), 0.08);
    RoundedRect(cr, -1.05, -1.05, 2.1, 0.32, 0.12);
    FillLine(cr, c.trim, Darken(c.trim, 0.5), 0.06);
    cairo_restore(cr);
}

void Helmet(cairo_t* cr, const FigurePainter::Costume& c) {
    // Plume.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 0.1, -1.9);
        // Each pass shifts the strand right and down, the tip going from (-2.4, -2.2) to (-1.4,
        // -1.6). The middle strand takes the other colour so the three stay distinct.
        cairo_curve_to(cr, -0.5 + i * 0.2, -3.4, -1.8 + i * 0.3, -3.3 + i * 0.2, -2.4 + i * 0.5, -2.2 + i * 0.3);
        Stroke(cr, i == 1 ? c.secondary : c.primary, 0.45);
    }
    // Dome and brim of a morion.
    cairo_move_to(cr, -1.15, -0.85);
    cairo_curve_to(cr, -1.2, -2.2, 1.2, -2.2, 1.15, -0.85);
    cairo_close_path(cr);
    SetLinear(cr, -1.2, 0, 1.2, 0, {{0, Hex(0xF2F6FA)}, {0.5, kSteel}, {1, kSteelDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0x44546A), 0.08);
    cairo_move_to(cr, 0, -2.0);
    cairo_line_to(cr, 0, -0.9);
    Stroke(cr, Hex(0x8EA1B6), 0.12);
    cairo_move_to(cr, -1.7, -0.7);
    cairo_curve_to(cr, -1.0, -1.05, 1.0, -1.05, 1.7, -0.7);
    cairo_curve_to(cr, 1.0, -0.85, -1.0, -0.85, -1.7, -0.7);
    cairo_close_path(cr);
    FillLine(cr, kSteel, Hex(0x44546A), 0.08);
}

// The default radius equals the distance at which Arm stops short of the hand's centre, so the
// hand begins where the sleeve ends. Draw it after the arm and the held item to make the fist lie
// over both.
void Hand(cairo_t* cr, const FaceSpec& f, double x, double y, double r = 0.45) {
    Circle(cr, x, y, r);
    FillLine(cr, f.skin, FaceKit::Line(f), 0.07);
}

// A sleeve from the shoulder to the wrist, ending in a cuff.
void Arm(cairo_t* cr, const FigurePainter::Costume& c, double sx, double sy, double hx, double hy) {
    // The same curve is stroked twice, 1.25 wide in a dark tone and then 1.1 wide in the coat
    // colour, which leaves an outline of about 0.075 on each side. Control points straight below
    // the shoulder and above the wrist make the sleeve leave and arrive vertically.
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx, (sy + hy) / 2 + 0.4, hx, hy - 1.2, hx, hy - 0.45);
    Stroke(cr, Darken(c.primary, 0.55), 1.25);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx, (sy + hy) / 2 + 0.4, hx, hy - 1.2, hx, hy - 0.45);
    Stroke(cr, Darken(c.primary, 0.08), 1.1);
    Ellipse(cr, hx, hy - 0.5, 0.58, 0.26);
    FillLine(cr, c.trim, Darken(c.trim, 0.5), 0.06);
}

// The hat goes last because it has to sit on top of the front hair.
void Head(cairo_t* cr, const Look& l, const FigurePainter::Costume& c) {
    FaceKit::Head(cr, l.face);
    FaceKit::HairFront(cr, l.face);
    switch (l.role) {
        case Role::King: Crown(cr, false); break;
        case Role::Queen: Crown(cr, true); break;
        case Role::Knave: Beret(cr, c); break;
        case Role::Knight: Helmet(cr, c); break;
    }
}

// A staff-like prop held upright at x, spanning y0..y1 (head units).
void Prop(cairo_t* cr, Role role, Suit s, double x, double y0, double y1) {
    // Used only for the queen's flower: red suits get an ivory bloom and the others a red one, so
    // it contrasts with the suit colour.
    const bool red = s == Suit::Hearts || s == Suit::Diamonds;
    switch (role) {
        case Role::King:
            // The shaft starts 0.6 below y0, but the finial climbs to y0 - 0.9, and the halberd's
            // point to y0 - 1.0. Callers must leave that room above y0.
            cairo_move_to(cr, x, y0 + 0.6);
            cairo_line_to(cr, x, y1);
            Stroke(cr, kGoldLine, 0.42);
            cairo_move_to(cr, x, y0 + 0.6);
            cairo_line_to(cr, x, y1);
            Stroke(cr, kGold, 0.26);
            // Fleur-de-lis finial.
            Circle(cr, x, y0 + 0.35, 0.32);
            // side mirrors one petal curve about the staff. Nothing is painted until FillLine, so
            // disc, side petals and middle leaf share one fill and outline.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, x, y0 + 0.45);
                cairo_curve_to(cr, x + side * 0.8, y0 + 0.3, x + side * 0.7, y0 - 0.5, x + side * 0.35, y0 - 0.4);
                cairo_curve_to(cr, x + side * 0.5, y0 + 0.0, x + side * 0.2, y0 + 0.2, x, y0 + 0.45);
            }
            cairo_move_to(cr, x, y0 - 0.9);
            cairo_curve_to(cr, x + 0.3, y0 - 0.4, x + 0.2, y0, x, y0 + 0.3);
            cairo_curve_to(cr, x - 0.2, y0, x - 0.3, y0 - 0.4, x, y0 - 0.9);
            FillLine(cr, kGold, kGoldLine, 0.07);
            break;
        case Role::Queen:
            // A long-stemmed flower.
            cairo_move_to(cr, x, y1);
            cairo_curve_to(cr, x + 0.3, y1 - 2, x - 0.3, y0 + 2, x, y0 + 0.6);
            Stroke(cr, kGreenDark, 0.2);
            cairo_save(cr);
            cairo_translate(cr, x + 0.35, y0 + 2.8);
            cairo_rotate(cr, 0.6);
            Ellipse(cr, 0, 0, 0.45, 0.2);
            FillLine(cr, kGreen, kGreenDark, 0.05);
            cairo_restore(cr);
            for (int i = 0; i < 5; ++i) {
                // Petals stand 72 degrees apart on a ring of radius 0.38. Neighbouring centres are
                // about 0.45 apart and each petal's radius is 0.3, so they overlap and rely on the
                // winding rule set below.
                double a = i * 2 * kPi / 5;
                Circle(cr, x + 0.38 * std::cos(a), y0 + 0.3 + 0.38 * std::sin(a), 0.3);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            FillLine(cr, red ? Hex(0xF7F1E3) : kRed, Darken(red ? Hex(0xC8BFA8) : kRed, 0.4), 0.06);
            Circle(cr, x, y0 + 0.3, 0.18);
            Set(cr, kGold);
            cairo_fill(cr);
            break;
        // Reached for the knave's bust: FrenchBust passes the figure's own role, which is never
        // Knight for its suits, and ItalianFigure asks only for the king's staff.
        default:
            // Halberd.
            cairo_move_to(cr, x, y0 + 0.2);
            cairo_line_to(cr, x, y1);
            Stroke(cr, kWoodDark, 0.3);
            cairo_move_to(cr, x, y0 - 1.0);
            cairo_line_to(cr, x + 0.22, y0 + 0.1);
            cairo_line_to(cr, x + 1.2, y0 + 0.3);
            cairo_curve_to(cr, x + 1.1, y0 + 0.9, x + 0.6, y0 + 1.2, x + 0.15, y0 + 1.3);
            cairo_line_to(cr, x - 0.15, y0 + 1.3);
            cairo_line_to(cr, x - 0.7, y0 + 0.6);
            cairo_line_to(cr, x - 0.2, y0 + 0.2);
            cairo_close_path(cr);
            SetLinear(cr, x - 0.7, 0, x + 1.2, 0, {{0, Hex(0xF2F6FA)}, {1, kSteelDark}});
            cairo_fill_preserve(cr);
            Stroke(cr, Hex(0x44546A), 0.07);
            break;
    }
}

}  // namespace

FigurePainter::Costume FigurePainter::CostumeOf(Suit s) {
    switch (s) {
        case Suit::Coins: return {Hex(0xD39A22), kRed, kGoldLight};
        case Suit::Cups: return {kRed, Hex(0xE7B84A), kGoldLight};
        case Suit::Swords: return {kBlue, Hex(0xD8DFE8), kGold};
        case Suit::Batons: return {kGreen, Hex(0xA8703A), kGold};
        case Suit::Hearts: return {kFrenchRed, Hex(0x2A4C8E), kGold};
        case Suit::Diamonds: return {Hex(0xE0A530), kFrenchRed, Hex(0xFFF1C2)};
        case Suit::Spades: return {Hex(0x26407A), kFrenchRed, kGold};
        // Catches each suit not named above, so a costume is returned whatever comes in.
        default: return {Hex(0x383846), Hex(0xD9A431), kGold};
    }
}

// The outline is unchanged by a half turn about the card's centre: the notch corner (62, 114) maps
// to (kW - 62, kH - 114), and kB - kNotchY + kT is that same kH - 114. Callers rebuild the path
// for each use because cairo's fill, clip and stroke consume it.
void FigurePainter::PanelPath(cairo_t* cr) {
    const std::pair<double, double> pts[] = {{kNotchX, kT}, {kR, kT}, {kR, kB - kNotchY + kT},
                                             {kW - kNotchX, kB - kNotchY + kT}, {kW - kNotchX, kB},
                                             {kL, kB}, {kL, kNotchY}, {kNotchX, kNotchY}};
    RoundedPolygon(cr, pts, 8, 12);
}

void FigurePainter::Panel(cairo_t* cr, const Costume& c) {
    PanelPath(cr);
    Colour base = Mix(c.primary, kIvory, 0.86);
    SetLinear(cr, 0, kT, 0, kB, {{0, Lighten(base, 0.3)}, {1, base}});
    cairo_fill(cr);
    // A faint lattice to give the panel a printed feel.
    cairo_save(cr);
    PanelPath(cr);
    cairo_clip(cr);
    Set(cr, WithAlpha(c.primary, 0.10));
    cairo_set_line_width(cr, 1);
    // Each d starts two diagonals at the top edge, one falling right and one falling left. Running
    // from -kH to kW + kH lets both families reach the bottom corners; a range of 0 to kW would
    // leave bare triangles at the sides.
    for (double d = -kH; d < kW + kH; d += 18) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kH, kH);
    }
    // All lines go down in a single stroke, so the translucent colour does not build up where they
    // cross.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works in card units, not head units, so it has to be called before the rider's scale is applied.
// Places where horse and rider meet are matched by hand in the two coordinate systems.
void FigurePainter::Horse(cairo_t* cr, Suit s, const Costume& c) {
    const Colour coats[] = {Hex(0xF3EEE4), Hex(0x8A5530), Hex(0x5E6470), Hex(0xB0703C)};
    const Colour coat = coats[static_cast<int>(s) % 4];
    const Colour line = Darken(coat, 0.6);
    const Colour mane = static_cast<int>(s) % 4 == 0 ? Hex(0xC9B79A) : Darken(coat, 0.5);
    cairo_save(cr);
    cairo_translate(cr, 8, 0);
    // Tail.
    cairo_move_to(cr, 205, 292);
    cairo_curve_to(cr, 238, 300, 236, 360, 222, 392);
    cairo_curve_to(cr, 214, 360, 210, 325, 198, 305);
    cairo_close_path(cr);
    FillLine(cr, mane, Darken(mane, 0.5), 1.5);
    // Legs: the far pair darker.
    struct Leg {
        double x, lift;
        bool far;
    };
    // Far legs come first so that near ones paint over them. lift raises leg and hoof together:
    // the raised foreleg ends at 388 - 22 = 366 and its hoof starts at 364, keeping the 2 units of
    // overlap that hide the joint.
    const Leg legs[] = {{92, 0, true}, {178, 0, true}, {72, 22, false}, {194, 0, false}};
    for (const Leg& g : legs) {
        Colour col = g.far ? Darken(coat, 0.18) : coat;
        cairo_move_to(cr, g.x - 9, 330);
        cairo_line_to(cr, g.x - 7, 388 - g.lift);
        cairo_line_to(cr, g.x + 7, 388 - g.lift);
        cairo_line_to(cr, g.x + 9, 330);
        cairo_close_path(cr);
        FillLine(cr, col, line, 1.5);
        RoundedRect(cr, g.x - 9, 386 - g.lift, 18, 12, 3);
        FillLine(cr, Hex(0x3A2E26), Hex(0x1E1814), 1.2);
    }
    // Neck and head, facing left.
    cairo_move_to(cr, 110, 300);
    cairo_curve_to(cr, 80, 300, 62, 270, 60, 222);
    cairo_line_to(cr, 88, 196);
    cairo_curve_to(cr, 110, 220, 124, 250, 140, 270);
    cairo_close_path(cr);
    FillLine(cr, coat, line, 1.5);
    cairo_save(cr);
    cairo_translate(cr, 74, 206);
    // 2.3 radians is about 132 degrees, so local x points down and left while local y points up
    // and left, which is why eye and ear have positive y. The muzzle at (50, 0) lands near (41,
    // 243).
    cairo_rotate(cr, 2.3);
    // Local frame: x runs from the poll (0) to the muzzle (50).
    cairo_move_to(cr, 0, -17);
    cairo_curve_to(cr, 20, -17, 40, -13, 50, -9);
    cairo_curve_to(cr, 60, -5, 60, 9, 50, 11);
    cairo_curve_to(cr, 36, 14, 16, 18, 0, 17);
    cairo_curve_to(cr, -12, 14, -12, -14, 0, -17);
    cairo_close_path(cr);
    FillLine(cr, coat, line, 1.5);
    Ellipse(cr, 50, 1, 6, 8);
    Set(cr, WithAlpha(Darken(coat, 0.35), 0.6));
    cairo_fill(cr);
    Circle(cr, 52, 4, 2.2);
    Set(cr, line);
    cairo_fill(cr);
    // Ear.
    cairo_move_to(cr, -2, 12);
    cairo_line_to(cr, -16, 20);
    cairo_line_to(cr, -4, 2);
    cairo_close_path(cr);
    FillLine(cr, coat, line, 1.2);
    Circle(cr, 12, 6, 3.4);
    Set(cr, Hex(0x1E1814));
    cairo_fill(cr);
    // Bridle.
    cairo_move_to(cr, 6, -16);
    cairo_line_to(cr, 6, 17);
    cairo_move_to(cr, 38, -12);
    cairo_line_to(cr, 40, 13);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, 40, 0);
    Stroke(cr, c.secondary, 3);
    cairo_restore(cr);
    // Mane along the crest.
    cairo_move_to(cr, 86, 190);
    // Walks down the crest from (86, 190) to (142, 272) in six steps, adding a tuft before each.
    // The tuft's x offset alternates between -8 for odd i and +6 for even i, which gives the
    // ragged edge.
    for (int i = 1; i <= 6; ++i) {
        double t = i / 6.0;
        double x = 86 + 56 * t, y = 190 + 82 * t;
        cairo_line_to(cr, x + 6 - 14 * (i % 2), y - 6);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, 126, 264);
    cairo_curve_to(cr, 110, 240, 96, 214, 82, 200);
    cairo_close_path(cr);
    FillLine(cr, mane, Darken(mane, 0.5), 1.2);
    // Body.
    Ellipse(cr, 142, 306, 74, 38);
    FillLine(cr, coat, line, 1.5);
    // Caparison in the suit colour with a scalloped trim.
    cairo_move_to(cr, 96, 282);
    cairo_curve_to(cr, 120, 270, 170, 270, 196, 284);
    cairo_line_to(cr, 204, 330);
    // Six scallops of 18 units cover exactly the 108 from x = 204 back to 96, each starting where
    // the previous one ended. Change count or width together, or the closing edge at 96 will
    // slant.
    for (int i = 0; i < 6; ++i) {
        double x0 = 204 - i * 18;
        cairo_curve_to(cr, x0 - 3, 342, x0 - 15, 342, x0 - 18, 330);
    }
    cairo_close_path(cr);
    // A darker shade than the rider's coat, so horse and rider read as two shapes.
    const Colour cloth = Darken(c.primary, 0.35);
    SetLinear(cr, 96, 0, 204, 0, {{0, Lighten(cloth, 0.15)}, {1, Darken(cloth, 0.2)}});
    cairo_fill_preserve(cr);
    Stroke(cr, c.trim, 3);
    SuitSymbols::Draw(cr, s, 150, 308, 30, 0, false);
    // Reins from the bit to the rider's hands.
    cairo_move_to(cr, 46, 238);
    // The start lies by the front end of the bridle, local (40, 0), which maps to about (47, 236).
    // The end, shifted by 8 to (126, 246), falls under the rider's hand, centred near (124, 238)
    // and painted later. Moving or rescaling the rider means moving this end too.
    cairo_curve_to(cr, 80, 250, 100, 255, 118, 246);
    Stroke(cr, Darken(c.secondary, 0.3), 2);
    cairo_restore(cr);
}

void FigurePainter::ItalianFigure(cairo_t* cr, Suit s, int value) {
    const Costume c = CostumeOf(s);
    const Look l = LookOf(s, value);
    // Swords and batons are held upright in the fist; the remaining Italian suits, coins and cups,
    // are held up on the hand.
    const bool longItem = s == Suit::Swords || s == Suit::Batons;
    if (value == 9) {
        Horse(cr, s, c);
        // Rider: upper body over the saddle, one leg down the horse's flank.
        cairo_move_to(cr, 160, 292);
        cairo_curve_to(cr, 166, 320, 160, 345, 162, 360);
        Stroke(cr, Darken(c.secondary, 0.35), 15);
        RoundedRect(cr, 150, 352, 26, 14, 5);
        FillLine(cr, Hex(0x3A2E26), Hex(0x1E1814), 1.2);
        cairo_save(cr);
        // Rider's head units: 19 card units each, so the coat's hem at 7.0 falls at 142 + 7 * 19 =
        // 275, near the top of the saddle cloth. The boot above is drawn before this transform and
        // stays in card units.
        cairo_translate(cr, 160, 142);
        cairo_scale(cr, 19, 19);
        FaceKit::HairBack(cr, l.face);
        FaceKit::Neck(cr, l.face, 0.4);
        Body(cr, c, 7.0, 2.8, l.role);
        Collar(cr, l.role, c);
        if (longItem) {
            SuitSymbols::Draw(cr, s, 2.7, 1.0, 7.2, 0.2);
        } else {
            SuitSymbols::Draw(cr, s, 3.0, 1.4, s == Suit::Coins ? 2.6 : 3.0);
        }
        Arm(cr, c, 2.6, 2.2, 2.6, 3.9);
        Hand(cr, l.face, 2.6, 3.95);
        Arm(cr, c, -2.6, 2.3, -1.9, 5.0);
        Hand(cr, l.face, -1.9, 5.05);
        Head(cr, l, c);
        cairo_restore(cr);
        return;
    }
    const double hx = 132, hy = 96, u = 23;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, u, u);
    // The king's robe reaches the ground shadow at 13.4, so he gets a cape and no legs. The
    // shorter tunic ends at 9.6, and the legs start at 9.2 so that Body, painted later, covers
    // their tops.
    const double hem = value == 10 ? 13.3 : 9.6;
    // Ground shadow.
    Ellipse(cr, 0, 13.4, 4.2, 0.45);
    Set(cr, WithAlpha(Darken(c.primary, 0.6), 0.22));
    cairo_fill(cr);
    FaceKit::HairBack(cr, l.face);
    if (value == 10) {
        // A cape behind the king.
        cairo_move_to(cr, -2.6, 1.8);
        cairo_curve_to(cr, -4.4, 5, -4.6, 10, -4.5, 13.2);
        cairo_line_to(cr, 4.5, 13.2);
        cairo_curve_to(cr, 4.6, 10, 4.4, 5, 2.6, 1.8);
        cairo_close_path(cr);
        FillLine(cr, Darken(c.secondary, 0.15), Darken(c.secondary, 0.55), 0.09);
    } else {
        // Legs in hose and shoes below the tunic.
        for (int side = -1; side <= 1; side += 2) {
            RoundedRect(cr, side * 1.1 - 0.55, 9.2, 1.1, 3.6, 0.3);
            FillLine(cr, side < 0 ? c.secondary : Darken(c.primary, 0.25), Darken(c.primary, 0.6), 0.08);
            cairo_move_to(cr, side * 1.1 - 0.6, 12.6);
            cairo_curve_to(cr, side * 1.1 - 0.6, 13.4, side * 1.1 + side * 1.1, 13.4, side * 1.1 + side * 1.0,
                           12.9);
            cairo_line_to(cr, side * 1.1 + 0.6 * side, 12.5);
            cairo_close_path(cr);
            FillLine(cr, Hex(0x3A2E26), Hex(0x1E1814), 0.08);
        }
    }
    FaceKit::Neck(cr, l.face, 0.4);
    if (!longItem && value == 10) {
        // Only a king with a coin or cup has a hand free for a sceptre. It goes before Body, so
        // the robe covers its lower part, and shares x = 3.1 with the hand drawn further down.
        Prop(cr, Role::King, s, 3.1, -1.2, 12.6);
    }
    Body(cr, c, hem, value == 10 ? 4.2 : 3.6, l.role);
    Collar(cr, l.role, c);
    if (longItem) {
        // The sword or baton held upright in front, the fist round its grip.
        const double size = 8.8, handY = 5.6;
        // The symbol is placed at 5.6 - 0.32 * 8.8 = 2.784, above the fist. Tying the offset to
        // size keeps the fist at the same point of the grip if the size changes.
        SuitSymbols::Draw(cr, s, 2.6, handY - 0.32 * size, size, 0.0);
        Arm(cr, c, 2.7, 2.3, 2.6, handY);
        Hand(cr, l.face, 2.6, handY);
        if (value == 10) {
            // The king also carries an orb.
            Arm(cr, c, -2.7, 2.3, -1.5, 5.0);
            // With radius 0.8 the orb's lowest point is at 5.0, exactly the centre of the hand,
            // which is painted afterwards and so cups it from below.
            Circle(cr, -1.5, 4.2, 0.8);
            SetRadial(cr, -1.7, 4.0, 0.1, 0.8, {{0, kGoldLight}, {1, kGoldDark}});
            cairo_fill_preserve(cr);
            Stroke(cr, kGoldLine, 0.08);
            Hand(cr, l.face, -1.5, 5.0);
        } else {
            Arm(cr, c, -2.7, 2.3, -2.2, 6.0);
            Hand(cr, l.face, -2.2, 6.0);
        }
    } else {
        // Coin or cup held up in front of the chest.
        Arm(cr, c, -2.7, 2.3, -1.4, 4.9);
        SuitSymbols::Draw(cr, s, -1.4, 3.2, s == Suit::Coins ? 2.9 : 3.5);
        Hand(cr, l.face, -1.4, 4.95);
        if (value == 10) {
            Arm(cr, c, 2.7, 2.3, 3.1, 5.3);
            Hand(cr, l.face, 3.1, 5.3);
        } else {
            Arm(cr, c, 2.7, 2.3, 2.9, 6.2);
            Hand(cr, l.face, 2.9, 6.2);
        }
    }
    Head(cr, l, c);
    cairo_restore(cr);
}

void FigurePainter::FrenchBust(cairo_t* cr, Suit s, int value) {
    const Costume c = CostumeOf(s);
    const Look l = LookOf(s, value);
    cairo_save(cr);
    // Each half holds the whole bust, head to waist, clear of the frame and the middle line.
    cairo_translate(cr, 136, 96);
    cairo_scale(cr, 20.5, 20.5);
    FaceKit::HairBack(cr, l.face);
    FaceKit::Neck(cr, l.face, 0.4);
    // Staff and right hand share x = 3.0. The flower starts a unit lower than the other staffs,
    // and being drawn before Body, each of them passes behind the shoulder.
    Prop(cr, l.role, s, 3.0, value == 9 ? 0.0 : -1.0, 8.0);
    Body(cr, c, 8.0, 3.6, l.role);
    Collar(cr, l.role, c);
    Arm(cr, c, 2.6, 2.3, 3.0, 4.6);
    Hand(cr, l.face, 3.0, 4.6);
    // The suit symbol held at the chest.
    Arm(cr, c, -2.6, 2.3, -1.5, 5.3);
    // An ivory plaque keeps a red symbol readable on a red costume.
    Circle(cr, -1.5, 3.9, 1.45);
    // A broad trim ring goes down first and a thin dark one over its middle. The disc's lower edge
    // is at 3.9 + 1.45 = 5.35, the height of the hand that grips it.
    FillLine(cr, kIvory, c.trim, 0.2);
    Circle(cr, -1.5, 3.9, 1.45);
    Stroke(cr, Darken(c.primary, 0.5), 0.07);
    SuitSymbols::Draw(cr, s, -1.5, 3.9, 1.9, 0.0);
    Hand(cr, l.face, -1.5, 5.35);
    Head(cr, l, c);
    cairo_restore(cr);
}

void FigurePainter::Paint(cairo_t* cr, Suit s, int value) {
    const Costume c = CostumeOf(s);
    Panel(cr, c);
    cairo_save(cr);
    PanelPath(cr);
    cairo_clip(cr);
    if (SuitSymbols::Italian(s)) {
        ItalianFigure(cr, s, value);
    } else {
        const double mid = kH / 2;
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            if (half == 1) {
                // Turns the drawing by 180 degrees about the card's centre, so FrenchBust can use
                // the same coordinates for both halves: its origin (136, 96) ends up at (kW - 136,
                // kH - 96).
                cairo_translate(cr, kW / 2, mid);
                cairo_rotate(cr, kPi);
                cairo_translate(cr, -kW / 2, -mid);
            }
            // Set after the turn, so the same rectangle covers the upper half in the first pass
            // and the lower half in the second. The save and restore in each pass matter:
            // otherwise the two clips would intersect and the second bust would vanish.
            cairo_rectangle(cr, 0, 0, kW, mid);
            cairo_clip(cr);
            FrenchBust(cr, s, value);
            cairo_restore(cr);
        }
        cairo_move_to(cr, kL, mid);
        cairo_line_to(cr, kR, mid);
        // Drawn after both busts to cover the seam; the narrower trim line on top leaves 0.75 of
        // the dark line showing on each side.
        Stroke(cr, Darken(c.primary, 0.4), 2.5);
        cairo_move_to(cr, kL, mid);
        cairo_line_to(cr, kR, mid);
        Stroke(cr, c.trim, 1);
    }
    cairo_restore(cr);
    // The frame waits until the clip is gone, since the clip would cut off the outer half of this
    // 2-unit line.
    PanelPath(cr);
    Set(cr, Darken(c.primary, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace artgen
