#pragma once
// Progress art: rank tier badges, their small spots and gems, and the target medals.
#include "Picture.hpp"

namespace artgen {

class BadgePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
