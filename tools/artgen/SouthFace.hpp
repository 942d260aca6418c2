#pragma once
// A whole face of a southern deck: the stock, the corner indices, the pips laid out so that
// swords and cudgels stand apart, the aces and (through SouthFigures) the figures.
#include <string>

#include "Picture.hpp"
#include "SouthSuits.hpp"

namespace artgen {

class SouthFace {
public:
    static void Paint(cairo_t* cr, SouthDeck d, Suit s, int value);
    // Pushes the deck's 40 faces "<dir><letter><value>".
    static void AddFaces(Pictures& out, SouthDeck d, const std::string& dir);
    // The number and sign in the top-left corner and, turned, in the bottom-right.
    static void Index(cairo_t* cr, SouthDeck d, Suit s, int value);

private:
    static void Pips(cairo_t* cr, SouthDeck d, Suit s, int value);
    static void Ace(cairo_t* cr, SouthDeck d, Suit s);
    static void NapoletaneAce(cairo_t* cr, Suit s);
    static void SicilianeAce(cairo_t* cr, Suit s);
};

}  // namespace artgen
