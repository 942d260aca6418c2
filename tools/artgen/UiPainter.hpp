#pragma once
// Interface art: panels, buttons, toggles, bar, icons, glows, particles, card helpers, app icon.
#include "Picture.hpp"

namespace artgen {

class UiPainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
