#pragma once
// The figures of the southern decks, full length and unframed: the fante (in the Siciliane a
// woman, the donna), the cavallo on his horse and the re.
#include "SouthSuits.hpp"

namespace artgen {

class SouthFigures {
public:
    // Paints value 8, 9 or 10 of the suit onto a card whose stock is already drawn.
    static void Paint(cairo_t* cr, SouthDeck d, Suit s, int value);
};

}  // namespace artgen
