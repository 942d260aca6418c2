#pragma once
// The court cards of the northern decks: full-length single-headed figures, the fante (8) and
// the re (10) standing, the cavallo (9) riding. Each deck gives its dress and its setting.
#include "NorthSuits.hpp"

namespace artgen {

struct NorthDress {
    Colour coat[4];   // tunic or robe, in Suit order
    Colour cloak[4];  // the re's cloak and the fante's second colour
    Colour trim;      // braid, belts, cuffs
    Colour hose;
    Colour ground;    // the patch of ground or the niche's tint
    Colour horse[4];  // coat of each suit's horse
    bool niche;       // the figure stands in an arched niche (else on a patch of ground)
    bool tallCap;     // the fante wears a tall cap (else a feathered beret)
    bool mirrored;    // the standing figures hold their suit on the viewer's left
    int faces;        // shifts hair, skin and beards so that each deck has its own people
};

class NorthFigures {
public:
    // Paints the figure of value 8, 9 or 10 on a stock already drawn; the index is drawn after.
    static void Paint(cairo_t* cr, const NorthStyle& st, const NorthDress& dress, Suit s, int value);
};

}  // namespace artgen
