#pragma once
// The eight suit symbols, drawn as clean vector shapes in a unit box.
#include "Canvas.hpp"

namespace artgen {

enum class Suit { Coins, Cups, Swords, Batons, Diamonds, Hearts, Spades, Clubs };

class SuitSymbols {
public:
    // Draws the symbol centred on (cx, cy); `size` is its height, `angle` a rotation in radians.
    // `detail` lowers for tiny index symbols, where fine lines would only blur.
    static void Draw(cairo_t* cr, Suit s, double cx, double cy, double size, double angle = 0,
                     bool detail = true);
    // The ink of the suit's corner index.
    static Colour Ink(Suit s);
    static bool Italian(Suit s) { return static_cast<int>(s) < 4; }
    static char Letter(Suit s);  // file-name letter: c d h s

private:
    static void Coin(cairo_t* cr, bool detail);
    static void Cup(cairo_t* cr, bool detail);
    static void Sword(cairo_t* cr, bool detail);
    static void Baton(cairo_t* cr, bool detail);
    static void Heart(cairo_t* cr);
    static void Diamond(cairo_t* cr);
    static void Spade(cairo_t* cr);
    static void Club(cairo_t* cr);
};

}  // namespace artgen
