#pragma once
// The suit signs of the southern, Spanish-derived decks (Napoletane and Siciliane): straight
// swords and knotted cudgels that stand apart, drawn as flat colours inside a dark key line,
// as the woodblock-descended prints are.
#include "Canvas.hpp"
#include "SuitSymbols.hpp"

namespace artgen {

enum class SouthDeck { Napoletane, Siciliane };

class SouthSuits {
public:
    // Draws the sign centred on (cx, cy); `size` is its height, `angle` a rotation in radians.
    // `detail` lowers for the tiny corner signs.
    static void Draw(cairo_t* cr, SouthDeck d, Suit s, double cx, double cy, double size, double angle = 0,
                     bool detail = true);
    // The ink of the suit's corner index: the four differ in lightness as well as hue.
    static Colour Ink(SouthDeck d, Suit s);
    // The print's key line, a warm near-black.
    static Colour KeyLine(SouthDeck d);

private:
    static void Coin(cairo_t* cr, SouthDeck d, bool detail);
    static void Cup(cairo_t* cr, SouthDeck d, bool detail);
    static void Sword(cairo_t* cr, SouthDeck d, bool detail);
    static void Cudgel(cairo_t* cr, SouthDeck d, bool detail);
};

}  // namespace artgen
