#pragma once
// The twelve round player portraits, one flat-vector style with varied people.
#include "Picture.hpp"

namespace artgen {

class AvatarPainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
