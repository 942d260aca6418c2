#pragma once
// Lettered pop-up words in English and Italian, and the title logo.
#include "Picture.hpp"

namespace artgen {

class WordPainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
