#pragma once
// AvatarDraw: the avatar a computer seat wears in a new match. Each computer seat draws from
// its own four; a bottom seat played by the computer (in a simulation) draws from all twelve;
// none wears the human's. Pure: the draws come from the generator passed in, in this order.
#include "rules/MatchRules.h"

namespace scopa {

class AvatarDraw {
public:
    static constexpr int kAvatarCount = 12;
    static constexpr int kPerSeat = 4;

    // `toward`: 0 bottom, 1 right, 2 top, 3 left.
    static int Draw(int toward, int humanAvatar, const RandomRange& range);
};

}  // namespace scopa
