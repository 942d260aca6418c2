/*
 * Draws the playing cards of an Italian and a French deck with cairo and registers each as a named
 * picture with a paint callback. Face builds a card from the bottom up: Stock lays the paper and
 * frame, then the value decides whether FigurePainter::Paint, Ace or Pips fills the middle, and
 * Index prints the corners on top. The two backs clip a pattern to an inner field, then lay frames
 * and a medallion over it. Cairo's current path, colour and line width carry over from one call to
 * the next, so the order of the drawing steps matters.
 */
#include "CardPainter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "FigurePainter.hpp"
#include "Fonts.hpp"
#include "Ornaments.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kCx = CardPainter::kWidth / 2.0;
constexpr double kCy = CardPainter::kHeight / 2.0;

// For values 1 to 10, an Italian "10" is the one label with two characters, because the French ten
// becomes "K". Index squeezes its glyphs on that basis.
std::string Label(Suit s, int value) {
    if (!SuitSymbols::Italian(s)) {
        if (value == 1) return "A";
        if (value == 8) return "J";
        if (value == 9) return "Q";
        if (value == 10) return "K";
    }
    return std::to_string(value);
}

// Pip positions in a [-1, 1] box, French-style (the layout a player reads by shape).
std::vector<std::pair<double, double>> Layout(int n) {
    // Negative v is the upper half, since cairo's y axis points down. Face sends 2 to 7 here for
    // valid cards; other numbers get a single centre pip.
    switch (n) {
        case 2: return {{0, -1}, {0, 1}};
        case 3: return {{0, -1}, {0, 0}, {0, 1}};
        case 4: return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        case 5: return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
        case 6: return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        // The odd pip sits at -0.5, halfway between the top and middle rows. Being above the
        // centre, it stays upright on French cards.
        case 7: return {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        default: return {{0, 0}};
    }
}
}  // namespace

void CardPainter::Shape(cairo_t* cr, double inset, double w, double h) {
    // Corners tighten as the outline shrinks, so nested outlines follow each other: inset 12 gives
    // a radius of 20 - 7.2 = 12.8. From inset 30 onwards the radius stays at 2.
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::max(2.0, kRadius - inset * 0.6));
}

void CardPainter::Stock(cairo_t* cr, bool italian) {
    // A stroke is centred on its path, so the 2-pixel edge covers -0.5 to 1.5 here. With no inset,
    // half of it would fall outside the picture.
    Shape(cr, 0.5);
    SetLinear(cr, 0, 0, 0, kHeight, {{0, Hex(0xFEFAF0)}, {1, Hex(0xF4EAD3)}});
    // The preserving fill keeps the outline for the stroke that follows; a plain cairo_fill would
    // clear it.
    cairo_fill_preserve(cr);
    Set(cr, kCardEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The inner frame: a thin double rule set in from the edge.
    Colour frame = italian ? Hex(0xC9A154) : Hex(0x9AA6BD);
    Shape(cr, 8);
    Set(cr, WithAlpha(frame, 0.9));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Shape(cr, 11);
    Set(cr, WithAlpha(frame, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

namespace {
// A small coin with the value a French court card counts.
void CountMark(cairo_t* cr, Suit s, int value, double cx, double cy) {
    Circle(cr, cx, cy, 11);
    Set(cr, kIvory);
    cairo_fill_preserve(cr);
    Set(cr, SuitSymbols::Ink(s));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    const std::string n = std::to_string(value);
    // TextPath places text by its baseline, so the digits start 5.3 below the centre to look
    // centred. "10" is narrowed to fit the 22-pixel coin.
    TextPath(cr, Font::Black, 15, n, cx, cy + 5.3, Align::Centre, n.size() > 1 ? 0.78 : 1.0);
    cairo_fill(cr);
}
}  // namespace

void CardPainter::Index(cairo_t* cr, Suit s, int value) {
    const std::string label = Label(s, value);
    const bool two = label.size() > 1;
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        // The second pass turns the coordinates half round about the card's centre, so the same
        // numbers serve the opposite corner: (34, 64) lands at (222, 371).
        if (corner == 1) {
            cairo_translate(cr, kCx, kCy);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -kCx, -kCy);
        }
        // A French court card also says what it counts (J 8, Q 9, K 10), under a smaller index.
        const bool court = !SuitSymbols::Italian(s) && value >= 8;
        TextPath(cr, Font::Black, court ? 46 : 54, label, 34, court ? 55 : 64, Align::Centre, two ? 0.74 : 1.0);
        // The bar joins the label's outline in the current path, so the single fill below paints
        // both in the suit's ink.
        if (label == "6" || label == "9") cairo_rectangle(cr, 22, 70, 24, 3.5);  // tells 6 from an upturned 9
        Set(cr, SuitSymbols::Ink(s));
        cairo_fill(cr);
        // Both slim suits are Italian and court is true only for French cards, so the two flags
        // never hold together. The symbol size is therefore 44, 24 or 30.
        const bool slim = s == Suit::Swords || s == Suit::Batons;
        // Slim suits lie diagonally so the small index symbol keeps some weight.
        SuitSymbols::Draw(cr, s, 34, court ? 77 : 94, slim ? 44 : court ? 24 : 30, slim ? -0.62 : 0, false);
        if (court) CountMark(cr, s, value, 34, 99);
        cairo_restore(cr);
    }
}

void CardPainter::Pips(cairo_t* cr, Suit s, int value) {
    // Half-spans that scale the Layout box about the centre: u = -1 gives x = 84, and v = 1 gives
    // y = 335.5.
    const double hw = 44, hh = 118;
    double size = 58;
    switch (s) {
        case Suit::Coins: size = 62; break;
        case Suit::Cups: size = 70; break;
        case Suit::Swords:
        case Suit::Batons: size = 100; break;
        default: size = 58;
    }
    for (auto [u, v] : Layout(value)) {
        double angle = 0;
        // Outer columns lean 0.18 radians in opposite directions, while pips with u = 0 stay
        // straight.
        if (s == Suit::Swords || s == Suit::Batons) angle = u * 0.18;
        // French pips on the lower half are printed upside down, as on real cards.
        if (!SuitSymbols::Italian(s) && v > 0) angle = kPi;
        SuitSymbols::Draw(cr, s, kCx + u * hw, kCy + v * hh, size, angle);
    }
}

void CardPainter::Ace(cairo_t* cr, Suit s) {
    switch (s) {
        case Suit::Coins:
            Circle(cr, kCx, kCy, 100);
            Set(cr, WithAlpha(kGold, 0.18));
            cairo_fill(cr);
            // The two arcs mirror each other about the vertical axis: angle a on one side pairs
            // with pi - a on the other, as 0.62 with 0.38 and 1.42 with -0.42. The other laurels
            // below keep the same pairing, so change both halves together.
            Ornaments::LaurelArc(cr, kCx, kCy, 98, kPi * 0.62, kPi * 1.42, 20, kGreen, kGreenDark);
            Ornaments::LaurelArc(cr, kCx, kCy, 98, kPi * 0.38, -kPi * 0.42, 20, kGreen, kGreenDark);
            SuitSymbols::Draw(cr, s, kCx, kCy, 160);
            Ornaments::Flourish(cr, kCx, kCy - 128, 110, kGoldDark, 2.5);
            Ornaments::Flourish(cr, kCx, kCy + 128, 110, kGoldDark, 2.5);
            break;
        case Suit::Cups:
            Ornaments::LaurelArc(cr, kCx, kCy + 20, 104, kPi * 0.55, kPi * 1.2, 18, kGreen, kGreenDark);
            Ornaments::LaurelArc(cr, kCx, kCy + 20, 104, kPi * 0.45, -kPi * 0.2, 18, kGreen, kGreenDark);
            SuitSymbols::Draw(cr, s, kCx, kCy + 5, 215);
            Ornaments::Flourish(cr, kCx, kCy - 135, 100, kGoldDark, 2.5);
            break;
        case Suit::Swords:
        case Suit::Batons: {
            Colour leaf = s == Suit::Swords ? kGold : kGreen;
            Colour line = s == Suit::Swords ? kGoldLine : kGreenDark;
            Ornaments::LaurelArc(cr, kCx, kCy + 40, 80, kPi * 0.5, kPi * 1.15, 17, leaf, line);
            Ornaments::LaurelArc(cr, kCx, kCy + 40, 80, kPi * 0.5, -kPi * 0.15, 17, leaf, line);
            SuitSymbols::Draw(cr, s, kCx, kCy, 300, s == Suit::Batons ? 0.12 : 0);
            // A ribbon draped across.
            cairo_move_to(cr, kCx - 70, kCy + 70);
            cairo_curve_to(cr, kCx - 30, kCy + 40, kCx + 30, kCy + 100, kCx + 70, kCy + 70);
            Set(cr, s == Suit::Swords ? kRed : kBlue);
            cairo_set_line_width(cr, 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        }
        default: {
            double size = s == Suit::Spades ? 150 : 125;
            if (s == Suit::Spades) {
                Circle(cr, kCx, kCy, 96);
                Set(cr, WithAlpha(kFrenchBlack, 0.5));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                // The inner ring reuses the colour set for the outer one; only the line width
                // changes.
                Circle(cr, kCx, kCy, 90);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
                Ornaments::Flourish(cr, kCx, kCy - 115, 90, kFrenchBlack, 2);
                Ornaments::Flourish(cr, kCx, kCy + 115, 90, kFrenchBlack, 2);
            }
            SuitSymbols::Draw(cr, s, kCx, kCy, size);
        }
    }
}

void CardPainter::Face(cairo_t* cr, Suit s, int value) {
    const bool italian = SuitSymbols::Italian(s);
    Stock(cr, italian);
    // Courts of both decks take the first branch. Stock has to come before it, because the figure
    // is painted onto a finished blank card.
    if (value >= 8) FigurePainter::Paint(cr, s, value);
    else if (value == 1) Ace(cr, s);
    else Pips(cr, s, value);
    Index(cr, s, value);
    // Of all the suits, only Coins carries this mark, on its 7 and 10, placed 30 pixels from the
    // top and bottom edges.
    if (s == Suit::Coins && (value == 7 || value == 10)) {
        Ornaments::Distinction(cr, kCx, 30, 22);
        Ornaments::Distinction(cr, kCx, kHeight - 30, 22);
    }
}

void CardPainter::BackRim(cairo_t* cr) {
    Shape(cr, 0.5);
    Set(cr, kIvory);
    cairo_fill_preserve(cr);
    Set(cr, kCardEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void CardPainter::BackField(cairo_t* cr, Colour field) {
    BackRim(cr);
    Shape(cr, kBackInset);
    Set(cr, field);
    cairo_fill_preserve(cr);
    // Saving before the clip lets a later cairo_restore lift it. The path is not part of the saved
    // state, so the clip still finds the outline kept by the preserving fill.
    cairo_save(cr);
    cairo_clip(cr);
}

void CardPainter::ItalianBack(cairo_t* cr) {
    BackRim(cr);
    const double in = kBackInset;
    Shape(cr, in);
    SetRadial(cr, kCx, kCy, 20, 260, {{0, Hex(0xB02A32)}, {1, Hex(0x6A1117)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Gold trellis with quatrefoils at the crossings.
    const double step = 32;
    Set(cr, WithAlpha(kGold, 0.55));
    cairo_set_line_width(cr, 1.4);
    // Each d starts two diagonals at the top edge. Beginning at -435 brings the right-leaning
    // lines down to the lower left corner, and running on towards 691 lets the left-leaning ones
    // fill the lower right. The clip trims the rest.
    for (double d = -kHeight; d < kWidth + kHeight; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kHeight, kHeight);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kHeight, kHeight);
    }
    // One stroke for the whole trellis keeps the translucent gold even; stroking line by line
    // would darken every crossing.
    cairo_stroke(cr);
    for (double y = 0; y <= kHeight + step; y += step / 2) {
        // Rows lie 16 apart and odd ones shift by 16, which staggers the motifs. Rounding recovers
        // the whole row number: y = 48 gives row 3, a shifted one.
        int row = static_cast<int>(std::lround(y / (step / 2)));
        for (double x = (row % 2) * step / 2; x <= kWidth + step; x += step) {
            // The remainders line the motifs up with the card's centre: 128 leaves 0 and 217.5
            // leaves 9.5, so row 13 has a motif at exactly (128, 217.5).
            double cx = x + std::fmod(kCx, step / 2) - step / 2, cy = y + std::fmod(kCy, step / 2);
            for (int k = 0; k < 4; ++k) {
                double a = k * kPi / 2;
                Circle(cr, cx + 4 * std::cos(a), cy + 4 * std::sin(a), 3);
            }
            Set(cr, kGold);
            cairo_fill(cr);
            Circle(cr, cx, cy, 1.8);
            Set(cr, kRedDark);
            cairo_fill(cr);
        }
    }
    // Lifts the clip to the field, and also brings back the colour and line width from before the
    // trellis, so the frame sets its own.
    cairo_restore(cr);
    // Double gold frame.
    Shape(cr, in + 6);
    Set(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Shape(cr, in + 11);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Central medallion with a rosette.
    Ellipse(cr, kCx, kCy, 66, 92);
    SetRadial(cr, kCx, kCy, 5, 92, {{0, Hex(0x9C1F27)}, {1, Hex(0x5A0D12)}});
    cairo_fill_preserve(cr);
    Set(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Ellipse(cr, kCx, kCy, 58, 84);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Points are fixed in place as they are added, and the path survives cairo_restore. Twelve
        // petals, 30 degrees apart, thus gather in one path, while the gradient after the loop is
        // set in plain card coordinates.
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, i * kPi / 6);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -14, -18, -8, -44, 0, -50);
        cairo_curve_to(cr, 8, -44, 14, -18, 0, 0);
        cairo_restore(cr);
    }
    SetRadial(cr, kCx, kCy, 5, 50, {{0, kGoldLight}, {1, kGold}});
    cairo_fill_preserve(cr);
    Set(cr, kGoldLine);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Circle(cr, kCx, kCy, 12);
    Set(cr, kRed);
    cairo_fill_preserve(cr);
    Set(cr, kGoldLine);
    cairo_stroke(cr);
    Ornaments::Flourish(cr, kCx, kCy - 120, 90, kGold, 3);
    Ornaments::Flourish(cr, kCx, kCy + 120, 90, kGold, 3);
}

void CardPainter::FrenchBack(cairo_t* cr) {
    // This back draws its own cool-toned rim instead of calling BackRim, which paints ivory.
    Shape(cr, 0.5);
    Set(cr, Hex(0xF4F6FA));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x5A6478));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double in = 12;
    Shape(cr, in);
    SetRadial(cr, kCx, kCy, 20, 260, {{0, Hex(0x24386A)}, {1, Hex(0x111C36)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Nested diamonds on a lattice, with silver dots at the joints.
    const double sx = 32, sy = 44;
    Set(cr, WithAlpha(kSilver, 0.5));
    cairo_set_line_width(cr, 1.2);
    // Starting from the remainder puts a diamond on the card's centre: rows run -2.5, 41.5 and so
    // on to 217.5, and columns run from -32 to 128. The extra cell on each side covers the edges.
    for (double y = std::fmod(kCy, sy) - sy; y < kHeight + sy; y += sy) {
        for (double x = std::fmod(kCx, sx) - sx; x < kWidth + sx; x += sx) {
            // Each lattice point gets a full 32 by 44 diamond and a second one at 0.55 of that
            // size inside it.
            for (double k : {1.0, 0.55}) {
                cairo_move_to(cr, x, y - sy / 2 * k);
                cairo_line_to(cr, x + sx / 2 * k, y);
                cairo_line_to(cr, x, y + sy / 2 * k);
                cairo_line_to(cr, x - sx / 2 * k, y);
                cairo_close_path(cr);
            }
        }
    }
    cairo_stroke(cr);
    Set(cr, WithAlpha(kSilver, 0.8));
    for (double y = std::fmod(kCy, sy) - sy; y < kHeight + sy; y += sy)
        for (double x = std::fmod(kCx, sx) - sx; x < kWidth + sx; x += sx) Circle(cr, x + sx / 2, y + sy / 2, 2);
    cairo_fill(cr);
    cairo_restore(cr);
    Shape(cr, in + 6);
    Set(cr, kSilver);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Shape(cr, in + 11);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Central octagon with a four-suit star.
    std::pair<double, double> oct[8];
    for (int i = 0; i < 8; ++i) {
        // The first corner is turned by 22.5 degrees, so the octagon has flat sides at top and
        // bottom. The factor 1.25 stretches it upright, like the card.
        double a = kPi / 8 + i * kPi / 4;
        oct[i] = {kCx + 70 * std::cos(a), kCy + 70 * std::sin(a) * 1.25};
    }
    RoundedPolygon(cr, oct, 8, 6);
    SetRadial(cr, kCx, kCy, 5, 90, {{0, Hex(0x2E4680)}, {1, Hex(0x0D1630)}});
    cairo_fill_preserve(cr);
    Set(cr, kSilver);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    StarPath(cr, kCx, kCy, 58, 16, 8, 0);
    SetLinear(cr, kCx, kCy - 58, kCx, kCy + 58, {{0, Hex(0xF5F8FC)}, {1, Hex(0x99A6BC)}});
    cairo_fill(cr);
    Circle(cr, kCx, kCy, 14);
    Set(cr, kNavy);
    cairo_fill_preserve(cr);
    Set(cr, kSilver);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void CardPainter::Add(Pictures& out) {
    const Suit italian[] = {Suit::Batons, Suit::Coins, Suit::Cups, Suit::Swords};
    const Suit french[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    for (int deck = 0; deck < 2; ++deck) {
        const std::string dir = deck == 0 ? "CardTexture/卡牌1/" : "CardTexture/卡牌2/";
        // Both arrays must keep the same length: as one type, the conditional yields an array the
        // loop can walk, while different lengths would decay to pointers and not compile. The
        // callback copies s and v because it runs after these loops have ended.
        for (Suit s : deck == 0 ? italian : french)
            for (int v = 1; v <= 10; ++v)
                out.push_back({dir + SuitSymbols::Letter(s) + std::to_string(v), kWidth, kHeight,
                               [s, v](cairo_t* cr) { Face(cr, s, v); }, {}});
    }
    // The backs follow all eighty faces, bringing this painter's total to 82 pictures.
    out.push_back({"CardTexture/卡牌1/卡背", kWidth, kHeight, ItalianBack, {}});
    out.push_back({"CardTexture/卡牌2/Back_NewTheme0", kWidth, kHeight, FrenchBack, {}});
}

}  // namespace artgen
