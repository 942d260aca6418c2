#pragma once
// Card faces and backs for both decks: stock, frame, corner indices, pip layouts and aces.
#include "Picture.hpp"
#include "SuitSymbols.hpp"

namespace artgen {

class CardPainter {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 435;
    static constexpr double kRadius = 20;  // ~8% of the width

    static void Add(Pictures& out);
    // The card's outline, inset by `inset` pixels (shared by glow, shadow and stack art).
    static void Shape(cairo_t* cr, double inset = 0, double w = kWidth, double h = kHeight);
    // Paints a whole face: value 1..10 of the suit.
    static void Face(cairo_t* cr, Suit s, int value);
    static void ItalianBack(cairo_t* cr);
    static void FrenchBack(cairo_t* cr);
    // A back's ivory rim and, inset by kBackInset, its field in `field`, left clipped to the
    // field for the pattern (the caller restores).
    static constexpr double kBackInset = 12;
    static void BackField(cairo_t* cr, Colour field);
    static void BackRim(cairo_t* cr);
    // The blank card (its paper and edge), and the corner indices: the regional decks draw on them.
    static void Stock(cairo_t* cr, bool italian);
    static void Index(cairo_t* cr, Suit s, int value);

private:
    static void Pips(cairo_t* cr, Suit s, int value);
    static void Ace(cairo_t* cr, Suit s);
};

}  // namespace artgen
