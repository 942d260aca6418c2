#pragma once
// Decorative bits shared by cards, badges and the logo: laurel sprigs, star marks, scrolls.
#include "Canvas.hpp"

namespace artgen {

class Ornaments {
public:
    // A laurel sprig along an arc of radius r around (cx, cy) from angle a0 to a1 (radians).
    static void LaurelArc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double leaf,
                          Colour fill, Colour line);
    // The discreet mark of the settebello and the re bello: a gold star in a red ring.
    static void Distinction(cairo_t* cr, double cx, double cy, double size);
    // A symmetric curl, like a printer's flourish, centred on (cx, cy) and `w` wide.
    static void Flourish(cairo_t* cr, double cx, double cy, double w, Colour c, double lineWidth);
};

}  // namespace artgen
