#pragma once
// The Siciliane deck: its 40 faces and its back, in CardTexture/卡牌5.
#include "Picture.hpp"

namespace artgen {

class SicilianePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
