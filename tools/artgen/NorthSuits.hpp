#pragma once
// The northern Italian pattern shared by the Piacentine and Trevigiane decks: curved swords that
// bow out and interlace, straight batons that cross in a lattice, goblets and rosette coins, the
// pip layouts of the number cards and the corner index. Each deck passes its own NorthStyle.
#include "Canvas.hpp"
#include "SuitSymbols.hpp"

namespace artgen {

struct NorthStyle {
    Colour line;     // the outline of every shape
    Colour inks[4];  // corner index inks in Suit order: coins, cups, swords, batons
    Colour frame;    // the thin rule inside the card's edge
    // Coins.
    Colour coinFace, coinRing, coinPetal, coinHeart, coinLeaf;
    int coinPetals;
    bool coinRays;  // a ring of pointed rays round the rosette, as on a sun
    // Cups.
    Colour cupMetal, cupShade, cupBowl, cupBand;
    bool cupLid;  // a domed lid with a knob
    // Swords.
    Colour blade, bladeShade, hilt, grip;
    // Batons.
    Colour wood, woodShade, band, knob;
};

class NorthSuits {
public:
    // One suit symbol centred on (cx, cy), `size` tall. Swords bow left; a baton stands upright.
    static void Coin(cairo_t* cr, const NorthStyle& st, double cx, double cy, double size, bool detail = true);
    static void Cup(cairo_t* cr, const NorthStyle& st, double cx, double cy, double size, bool detail = true);
    // A curved sword along a cubic from its hilt (x0, y0) to its point (x3, y3).
    static void Sword(cairo_t* cr, const NorthStyle& st, double x0, double y0, double x1, double y1, double x2,
                      double y2, double x3, double y3, double width);
    // A straight baton from (x0, y0) to (x1, y1).
    static void Baton(cairo_t* cr, const NorthStyle& st, double x0, double y0, double x1, double y1, double width);
    // The small symbol under the corner number.
    static void IndexSymbol(cairo_t* cr, const NorthStyle& st, Suit s, double cx, double cy);

    // The number cards 2..7: coins and cups in rows, swords and batons woven over and under.
    static void Pips(cairo_t* cr, const NorthStyle& st, Suit s, int value);
    // Numbers in the top-left and bottom-right corners, in the suit's ink, with its symbol.
    static void Index(cairo_t* cr, const NorthStyle& st, Suit s, int value);
    // The ivory stock with the deck's frame rule.
    static void Stock(cairo_t* cr, const NorthStyle& st);
};

}  // namespace artgen
