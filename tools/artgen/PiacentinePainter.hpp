#pragma once
// The Piacentine deck: its 40 faces and its back, in CardTexture/卡牌4.
#include "Picture.hpp"

namespace artgen {

class PiacentinePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
