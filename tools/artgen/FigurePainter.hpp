#pragma once
// Court cards: knave, knight and king of the Italian deck (full figures, the knight mounted),
// jack, queen and king of the French deck (double-headed busts).
#include "FaceKit.hpp"
#include "SuitSymbols.hpp"

namespace artgen {

class FigurePainter {
public:
    // Paints the picture panel of value 8, 9 or 10 onto a card whose stock is already drawn.
    static void Paint(cairo_t* cr, Suit s, int value);

    struct Costume {
        Colour primary, secondary, trim;
    };
    static Costume CostumeOf(Suit s);

private:
    static void PanelPath(cairo_t* cr);
    static void Panel(cairo_t* cr, const Costume& c);
    static void ItalianFigure(cairo_t* cr, Suit s, int value);
    static void FrenchBust(cairo_t* cr, Suit s, int value);
    static void Horse(cairo_t* cr, Suit s, const Costume& c);
};

}  // namespace artgen
