#pragma once
// The three table felts: a vignette, a gentle mottle and a fine weave that compresses well.
#include "Picture.hpp"

namespace artgen {

class BackgroundPainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
