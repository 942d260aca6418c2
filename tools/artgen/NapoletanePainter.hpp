#pragma once
// The Napoletane deck: its 40 faces and its back, in CardTexture/卡牌3.
#include "Picture.hpp"

namespace artgen {

class NapoletanePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
