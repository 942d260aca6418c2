#pragma once
// Interface art: panels, buttons, toggles, bar, icons, glows, particles, card helpers, app icon.
#include "Picture.hpp"

namespace artgen {

class UiPainter {
public:
    static void Add(Pictures& out);
    // The app icon, size x size pixels (the desktop's icon theme wants several sizes).
    static void AppIcon(cairo_t* cr, int size);
};

}  // namespace artgen
