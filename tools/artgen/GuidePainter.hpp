#pragma once
// The guide's teacher, a friendly Scopa player who explains the rules: the full figure with
// the settebello in her hand, her portrait, and the small emblem of the plain banner.
#include "Picture.hpp"

namespace artgen {

class GuidePainter {
public:
    static void Add(Pictures& out);
};

}  // namespace artgen
