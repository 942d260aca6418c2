#pragma once
// The Trevigiane deck: its 40 faces and its back, in CardTexture/卡牌6.
#include "Picture.hpp"

namespace artgen {

class TrevigianePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
